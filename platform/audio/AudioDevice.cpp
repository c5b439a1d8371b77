/*
 * Both RegisterClip overloads bring their samples to 16-bit form and hand them to Store, the
 * single place that validates a clip, gives it an id and passes it to the backend through
 * LoadClip. An id is a 1-based position in clips_, and idsByName_ leads from a name to that id.
 * Entries are never removed, so an id keeps its meaning as long as the device lives.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

ClipId AudioDevice::RegisterClip(std::string_view name, std::span<const float> samples, int sampleRate) {
  ClipPcm pcm;
  pcm.sampleRate = sampleRate;
  pcm.samples.reserve(samples.size());
  for (float sample : samples) {
    // The finite test comes first because clamp would let a NaN through to lround. With the
    // scaling below, 0.5 becomes 16384 and -1 becomes -32767, so -32768 never arises.
    float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    pcm.samples.push_back(std::int16_t(std::lround(clamped * 32767.0f)));
  }
  return Store(name, std::move(pcm));
}

ClipId AudioDevice::RegisterClip(std::string_view name, std::span<const std::int16_t> samples,
                                 int sampleRate) {
  return Store(name, ClipPcm{std::vector<std::int16_t>(samples.begin(), samples.end()), sampleRate});
}

ClipId AudioDevice::Store(std::string_view name, ClipPcm pcm) {
  if (name.empty()) {
    LogError("audio: a clip of {} samples has no name; it is not registered", pcm.samples.size());
    return NoClip;
  }
  if (pcm.samples.empty() || pcm.sampleRate <= 0) {
    LogError("audio: clip '{}' has {} samples at {} Hz; it is not registered", name, pcm.samples.size(),
             pcm.sampleRate);
    return NoClip;
  }
  ClipId id = FindClip(name);
  if (id == NoClip) {
    clips_.push_back(Entry{std::string(name), 0});
    // Taken after the push_back, so the first clip gets id 1 at index 0 and 0 stays free for
    // NoClip.
    id = ClipId(clips_.size());
    idsByName_.emplace(std::string(name), id);
  }
  clips_[size_t(id - 1)].seconds = pcm.Seconds();
  LoadClip(id, pcm);
  return id;
}

ClipId AudioDevice::FindClip(std::string_view name) const {
  auto it = idsByName_.find(name);
  return it == idsByName_.end() ? NoClip : it->second;
}

std::string_view AudioDevice::ClipName(ClipId clip) const {
  if (clip <= 0 || size_t(clip) > clips_.size()) return {};
  return clips_[size_t(clip - 1)].name;
}

double AudioDevice::ClipSeconds(ClipId clip) const {
  if (clip <= 0 || size_t(clip) > clips_.size()) return 0;
  return clips_[size_t(clip - 1)].seconds;
}

}  // namespace platform
