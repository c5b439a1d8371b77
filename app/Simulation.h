#pragma once
// `pasture simulate`: plays the real game headless, as fast as the CPU allows, with a scripted
// player (app/SimulatedPlayer.h) for a given time of play, and writes its progression: a CSV time
// series, a milestone table and a chart. The wall clock runs with the frames from a fixed start,
// so a run is reproducible for its options and seed; away periods close the game and move the
// wall clock on before it starts again (offline revenue, sign-in days, boosters expiring).

#include <iosfwd>
#include <string>
#include <vector>

// Runs `pasture simulate ARGS`; returns the process exit code (0, or 2 for a bad command line
// or a game that does not start).
int RunSimulation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
