#pragma once
// The automation language for QA and designers: one command per line; a line starting
// with '#' is a comment.
//
//   wait SECONDS            advance game time in frames of 1/60 s
//   tap PATH                press and release at the centre of the node
//   swipe PATH DX DY        press at the node, drag by (DX, DY) canvas units in steps, release
//   key NAME                one key press ("0".."9", "a".."z", "Escape", ...)
//   wall +SECONDS|-SECONDS  move the wall clock the game reads
//   expect text PATH TEXT   the node's drawn text is TEXT (the rest of the line)
//   expect active PATH true|false   whether the node is active in the hierarchy
//   screenshot FILE         write the current frame as PNG (needs the window)
//   dump PATH               print the subtree: names, active flags, texts
//   pref KEY                print a stored preference: "KEY = VALUE (kind)" or "KEY is not set"
//   restart                 close the game and start it again on the same data folder
//   export FILE             write the farm's code to FILE
//   import FILE             open the farm whose code FILE holds, as a confirmed import does
//                           (the current farm is backed up, the game starts again on the code)
//   clipboard put FILE      put FILE's text on the clipboard (as copied in another program)
//   clipboard save FILE     write the clipboard's text to FILE
//
// PATH starts at a scene root. A failed expectation, an unknown command or a missing node stops
// the run with a message naming the line; the program then exits 1. SIGINT or SIGTERM stops it at
// the next frame with 130 or 143 (128 + the signal's number).

#include "app/Options.h"

#include <iosfwd>
#include <string>

// Runs the script named by options.scriptPath; returns the exit code.
int RunScriptFile(const Options& options);
// Runs script text (`label` names it in messages), printing to `out` and `err`.
int RunScript(const std::string& text, const std::string& label, const Options& options, std::ostream& out,
              std::ostream& err);
