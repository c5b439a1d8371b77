#pragma once
// A clip's mono 16-bit samples converted for the sound device, in two stages so that a build
// without threads can spread the work over frames: the resampling to the device's rate (when it
// differs), at once and in one channel (resampling a stereo copy costs twice as much), then the
// copy into the device's sample format and channels, a share at a time. The second stage converts
// each frame on its own, so its shares join exactly, and the whole gives the same bytes as SDL's
// one-pass conversion from the clip's format to the device's. Touches nothing but its own data,
// so it runs on any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ConvertedClip {
  std::vector<std::uint8_t> bytes;  // in the device's format; empty on failure
  std::string error;                // why it could not be converted
};

class ClipConversion {
 public:
  // Resamples `samples` (at `sampleRate`) for a device of `format`, `channels` and `frequency`.
  ClipConversion(const std::vector<std::int16_t>& samples, int sampleRate, std::uint16_t format, int channels,
                 int frequency);

  // Converts up to `frames` more frames into the device's format; true once every frame is (or
  // the conversion failed).
  bool Step(std::size_t frames);
  bool Done() const { return failed_ || next_ >= source_.size(); }
  // The converted bytes (call once Done).
  ConvertedClip Take() { return std::move(converted_); }

  // Every stage at once.
  static ConvertedClip Whole(const std::vector<std::int16_t>& samples, int sampleRate, std::uint16_t format,
                             int channels, int frequency);

 private:
  void Fail(std::string error);

  std::vector<std::uint8_t> source_;  // mono at the device's rate, in sourceFormat_
  std::uint16_t sourceFormat_;
  std::size_t next_ = 0;  // the first byte of source_ not yet in converted_
  std::uint16_t format_;
  int channels_;
  int frequency_;
  bool failed_ = false;
  ConvertedClip converted_;
};

}  // namespace platform
