#pragma once
// A clip's mono 16-bit samples converted for the sound device a share at a time, so that a build
// without threads can spread the work over frames. A share is resampled to the device's rate (when
// it differs) in one channel (resampling a stereo copy costs twice as much) from a window that
// reaches a few samples into its neighbours, starting where a clip sample and a device frame fall
// on the same instant: the resampler then gives exactly the frames a whole pass gives there. The
// share is then laid out in the device's sample format and channels, which converts each frame
// on its own. So the shares join into the same bytes as SDL's one-pass conversion from the clip's
// format to the device's. Touches nothing but its own data, so it runs on any thread.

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
  // Converts `samples` (at `sampleRate`) for a device of `format`, `channels` and `frequency`.
  ClipConversion(std::vector<std::int16_t> samples, int sampleRate, std::uint16_t format, int channels,
                 int frequency);

  // Converts a share of about `frames` more device frames (rounded up to whole instants and a
  // multiple of 16 frames); true once every sample is converted (or the conversion failed).
  bool Step(std::size_t frames);
  bool Done() const { return failed_ || next_ >= samples_.size(); }
  // The converted bytes (call once Done).
  ConvertedClip Take() { return std::move(converted_); }

  // Everything in one share.
  static ConvertedClip Whole(std::vector<std::int16_t> samples, int sampleRate, std::uint16_t format,
                             int channels, int frequency);

 private:
  void Fail(std::string error);

  std::vector<std::int16_t> samples_;
  int sampleRate_;
  std::uint16_t format_;
  int channels_;
  int frequency_;
  // Clip samples and device frames that last the same time: shares start on their multiples.
  std::size_t unitSamples_ = 1;
  std::size_t unitFrames_ = 1;
  std::size_t next_ = 0;  // the first sample not yet converted
  bool failed_ = false;
  ConvertedClip converted_;
};

}  // namespace platform
