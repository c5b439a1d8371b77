#pragma once
// A small animator: named bool parameters choose which clips play; each clip is a function of
// its own time that offsets the node's local transform (and may show another sprite on the
// node's Image). It animates only its own node, in game time × speed.
//
// Clips. A clip plays while its bool parameter is true (always, when it names none). A clip
// that starts playing starts at time 0; one that stops is reset. The poses of all playing
// clips combine: positions and rotations add, scales multiply. The last playing clip that
// names a sprite shows it; when none does, the node's own sprite comes back.
//   Walk   bob up (|sin|) and sway (sin) once per `period` seconds: `amount` units, `sway` degrees
//   Pulse  uniform scale 1 → 1 + amount → 1 over each `period` seconds (attention pulse)
//   Pop    scale 1 → 1 + amount → 1 once over `period` seconds, then holds (chest opening)
//   Spin   one full turn clockwise every `period` seconds (rollers, wheels)
//
// Rest pose. The animator adds its pose to the node's anchored position, z rotation and scale
// as it found them. A value that someone else (a tween, game code) changed since the animator
// last wrote it becomes the new rest value, so both can drive one node. When no clip plays and
// on disable the node returns to its rest pose; at speed 0 the clips hold where they stand.
//
// Clip time is read off game time (the animator's own time: game time × speed, folded at each
// change of speed), so nothing needs advancing from frame to frame.
//
// Deferred poses. Where the engine installed a PoseSchedule (frames that are not drawn), Update
// starts and stops the clips as always but leaves the pose for the schedule to write when
// something looks (PoseSchedule.h); sprites and the return to rest are written at once either
// way. Playing clips then need no frame of their own until a parameter, the speed or the
// activity changes: the animator sleeps (FrameIdle) with its pose on the schedule.
//
// Properties (scene content):
//   speed           playback speed; default 1
//   clips           the clips to play: any of "walk", "pulse", "open", "spin"
//   bools           bool parameters that start true
//   walkParameter   default "walk";  walkPeriod 0.5 s; walkBob 8 units; walkSway 3 degrees
//   pulseParameter  default "" (always); pulsePeriod 1 s; pulseScale 0.1
//   openParameter   default "open";  openDuration 0.3 s; openScale 0.2; openSprite "" (keep)
//   spinParameter   default "" (always); spinPeriod 1 s

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class AnimClipKind { Walk, Pulse, Pop, Spin };

// What a clip adds to the rest pose at one moment.
struct AnimPose {
  Vec2 position;       // added to the anchored position, units
  float rotation = 0;  // added to the z rotation, degrees
  Vec2 scale{1, 1};    // multiplies the scale
  bool operator==(const AnimPose&) const = default;
};

struct AnimClip {
  AnimClipKind kind = AnimClipKind::Pulse;
  std::string parameter;  // bool that gates the clip; empty: always plays
  float period = 1;       // seconds: Walk stride, Pulse cycle, Pop duration, Spin turn (> 0)
  float amount = 0.1f;    // Walk bob height in units; Pulse and Pop scale gain at the peak
  float sway = 0;         // Walk: degrees either side
  std::string sprite;     // shown on the node's Image while the clip plays; empty keeps it
};

// The pose of `clip` `seconds` after it started playing.
AnimPose SampleClip(const AnimClip& clip, double seconds);

class Image;
class PoseSchedule;

class Animator : public ComponentOf<Animator> {
 public:
  // With no clip playing and the node at rest it has nothing to do in the frame (see FrameIdle).
  Animator() { SetFrameIdle(true); }
  ~Animator() override;

  // The id a parameter name maps to (32-bit FNV-1a); the int overloads take it.
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
    return static_cast<int>(hash);
  }

  // Sets a bool parameter; any name may be used, unset parameters read false.
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;

  float Speed() const { return speed_; }
  // Playback speed multiplier on game time; negative values are taken as 0. Clips keep the time
  // they have played so far.
  void SetSpeed(float speed);

  // Adds a clip (a period ≤ 0 is taken as 1 s).
  void AddClip(AnimClip clip);
  const std::vector<AnimClip>& Clips() const { return clips_; }
  // The pose the animator last applied on top of the rest pose.
  const AnimPose& AppliedPose() const { return applied_; }

  void Update() override;
  void OnDisable() override;
  void Load(PropertyReader& reader) override;

 private:
  friend class PoseSchedule;
  // Where this animator's pose waits to be written; a copy waits nowhere.
  struct PoseTicket {
    PoseSchedule* schedule = nullptr;
    std::size_t slot = 0;  // place in the schedule's list
    PoseTicket() = default;
    PoseTicket(PoseSchedule* s, std::size_t at) : schedule(s), slot(at) {}
    PoseTicket(const PoseTicket&) {}
    PoseTicket& operator=(const PoseTicket&) = default;
  };

  struct ClipState {
    int parameterId = 0;  // StringToHash of the clip's parameter, kept with it
    bool gated = false;   // the clip names a parameter
    bool open = true;     // not gated, or its parameter is true (kept by SetBool)
    bool playing = false;
    double startedAt = 0;  // AnimatorTime() when the clip started
  };
  // A found Image of this animator's node; a copy finds its own. Components leave a node only
  // with it, so the pointer holds as long as the animator.
  struct KeptImage {
    Image* image = nullptr;
    KeptImage() = default;
    KeptImage(const KeptImage&) {}
    KeptImage& operator=(const KeptImage&) { return *this; }
  };

  // Seconds of animator time: game time scaled by the speed, since the animator came to be.
  double AnimatorTime() const;
  // Seconds the clip of `state` has played.
  double ClipTime(const ClipState& state) const { return AnimatorTime() - state.startedAt; }
  bool AnyOpen() const;

  // Samples the playing clips and writes their combined pose over the rest pose.
  void WritePose();
  void Apply(const AnimPose& pose);
  void LeaveSchedule();
  void ShowSprite(const std::string* sprite);
  void ResetClips();
  // The Image on this animator's node, found once (a copy re-finds its own).
  Image* NodeImage();

  std::vector<AnimClip> clips_;
  std::vector<ClipState> states_;  // parallel to clips_
  std::vector<std::pair<int, bool>> bools_;
  float speed_ = 1;
  double foldedTime_ = 0;   // AnimatorTime() at the last change of speed
  double foldedClock_ = 0;  // game time then

  // The rest pose and what was last written over it (see "Rest pose" above).
  AnimPose applied_;
  bool posed_ = false;
  Vec2 restPosition_, writtenPosition_;
  float restRotation_ = 0, writtenRotation_ = 0;
  Vec3 restScale_ = Vec3::One(), writtenScale_ = Vec3::One();
  bool spriteSwapped_ = false;
  std::string restSprite_;
  KeptImage image_;
  PoseTicket ticket_;
};

}  // namespace platform
