#include "platform/anim/Animator.h"

#include "platform/anim/PoseSchedule.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Scale factors stay positive so that a rest scale can always be recovered from a written one.
constexpr float MinScaleFactor = 0.01f;

Vec2 Uniform(float factor) {
  factor = std::max(factor, MinScaleFactor);
  return {factor, factor};
}

}  // namespace

// Depends on nothing but its arguments, so it also works on a clip that never passed through
// AddClip; the fallback period of 1 s keeps such a clip from dividing by zero. Each kind gives the
// identity pose at 0 seconds, so opening a clip does not make the node jump.
AnimPose SampleClip(const AnimClip& clip, double seconds) {
  AnimPose pose;
  const double period = clip.period > 0 ? clip.period : 1.0;
  switch (clip.kind) {
    case AnimClipKind::Walk: {
      // Two strides make one sway cycle: the wrap keeps the phase exact on long walks.
      double phase = std::fmod(seconds, 2 * period) / period;
      // The phase runs from 0 to 2, so s is positive in one stride and negative in the next, while
      // its absolute value bobs once per stride. With period 0.5, amount 8 and sway 3, 0.25 s
      // gives height 8 and 3 degrees, and 0.75 s gives height 8 and -3 degrees.
      double s = std::sin(Pi * phase);
      pose.position = {0, float(clip.amount * std::abs(s))};
      pose.rotation = float(clip.sway * s);
      break;
    }
    case AnimClipKind::Pulse: {
      double phase = std::fmod(seconds, period) / period;
      // Half of 1 - cos rises smoothly from 0 to 1 and back: an amount of 0.1 gives scale 1 at
      // phase 0 and 1.1 at phase 0.5.
      pose.scale = Uniform(float(1 + clip.amount * (1 - std::cos(2 * Pi * phase)) / 2));
      break;
    }
    case AnimClipKind::Pop:
      // Past the period the pose stays identity: the scale is back at rest while the clip remains
      // open and keeps its sprite showing.
      if (seconds < period) pose.scale = Uniform(float(1 + clip.amount * std::sin(Pi * seconds / period)));
      break;
    case AnimClipKind::Spin:
      pose.rotation = float(-360 * std::fmod(seconds, period) / period);
      break;
  }
  return pose;
}

void Animator::SetBool(int id, bool value) {
  for (auto& state : states_)
    if (state.gated && state.parameterId == id && state.open != value) {
      state.open = value;
      SetFrameIdle(false);  // the clip starts or stops in the next Update
    }
  for (auto& [key, stored] : bools_)
    if (key == id) {
      stored = value;
      return;
    }
  bools_.emplace_back(id, value);
}

bool Animator::GetBool(int id) const {
  for (auto& [key, stored] : bools_)
    if (key == id) return stored;
  return false;
}

void Animator::AddClip(AnimClip clip) {
  // Written as a negated comparison so that NaN is replaced too.
  if (!(clip.period > 0)) clip.period = 1;
  ClipState state;
  state.parameterId = StringToHash(clip.parameter);
  state.gated = !clip.parameter.empty();
  // Reads the stored value, so a bool set before its clip was added opens the clip at once.
  state.open = !state.gated || GetBool(state.parameterId);
  // The gate's parameter gets its place now (as false, which an unset one reads as anyway), so
  // that copies carry it and their first SetBool allocates nothing.
  const bool known = std::any_of(bools_.begin(), bools_.end(),
                                 [&](const auto& entry) { return entry.first == state.parameterId; });
  if (state.gated && !known) bools_.emplace_back(state.parameterId, false);
  if (state.open) SetFrameIdle(false);
  clips_.push_back(std::move(clip));
  states_.push_back(state);
}

Animator::~Animator() {
  LeaveSchedule();
}

double Animator::AnimatorTime() const {
  return foldedTime_ + (Time().TimeSinceStart() - foldedClock_) * speed_;
}

void Animator::SetSpeed(float speed) {
  speed = speed > 0 ? speed : 0;
  if (speed == speed_) return;
  foldedTime_ = AnimatorTime();
  foldedClock_ = Time().TimeSinceStart();
  speed_ = speed;
  SetFrameIdle(false);  // a deferred pose is written again at the new speed
}

bool Animator::AnyOpen() const {
  return std::any_of(states_.begin(), states_.end(), [](const ClipState& state) { return state.open; });
}

void Animator::Update() {
  const double now = AnimatorTime();
  const std::string* sprite = nullptr;
  bool anyOpen = false;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    ClipState& state = states_[i];
    if (!state.open) {
      state.playing = false;
      continue;
    }
    anyOpen = true;
    if (!state.playing) {
      state.playing = true;
      state.startedAt = now;
    }
    if (!clips_[i].sprite.empty()) sprite = &clips_[i].sprite;
  }
  // With nothing playing the pose is the rest pose: written now, so the animator can idle.
  PoseSchedule* schedule = InstalledServices().poses;
  const bool deferred = schedule && anyOpen;
  if (deferred) {
    schedule->Defer(*this);
  } else {
    LeaveSchedule();
    WritePose();
  }
  ShowSprite(sprite);
  // Nothing left to play or to put back, or the pose waits for a look with nothing changing
  // before then: idle until a parameter, the speed or the activity changes.
  if (deferred || (!anyOpen && !posed_ && !spriteSwapped_)) SetFrameIdle(true);
}

void Animator::WritePose() {
  AnimPose pose;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (!states_[i].playing) continue;
    AnimPose part = SampleClip(clips_[i], ClipTime(states_[i]));
    pose.position += part.position;
    pose.rotation += part.rotation;
    pose.scale = {pose.scale.x * part.scale.x, pose.scale.y * part.scale.y};
  }
  Apply(pose);
}

void Animator::LeaveSchedule() {
  if (ticket_.schedule) ticket_.schedule->Drop(*this);
}

void Animator::OnDisable() {
  LeaveSchedule();
  ResetClips();
  Apply(AnimPose{});
  ShowSprite(nullptr);
  // Enabled again, the open clips start afresh in its first Update.
  SetFrameIdle(!AnyOpen());
}

void Animator::ResetClips() {
  for (auto& state : states_) state.playing = false;
}

Image* Animator::NodeImage() {
  if (!image_.image) image_.image = GetComponent<Image>();
  return image_.image;
}

void Animator::Apply(const AnimPose& pose) {
  Node* node = GetNode();
  if (!node) return;
  const bool identity = pose == AnimPose{};
  if (!posed_) {
    if (identity) return;
    restPosition_ = node->AnchoredPosition();
    restRotation_ = node->LocalRotation();
    restScale_ = node->LocalScale();
    posed_ = true;
  } else {
    // Values changed by someone else since our last write are their new rest values.
    if (!(node->AnchoredPosition() == writtenPosition_)) restPosition_ = node->AnchoredPosition();
    // For example, rest 10 with a pose of 5 was written as 15. If a tween then sets 40, that
    // becomes the rest and the next write is 40 plus the pose; without the comparison the tween's
    // value would be overwritten.
    if (node->LocalRotation() != writtenRotation_) restRotation_ = node->LocalRotation();
    if (!(node->LocalScale() == writtenScale_)) restScale_ = node->LocalScale();
  }
  writtenPosition_ = restPosition_ + pose.position;
  writtenRotation_ = restRotation_ + pose.rotation;
  writtenScale_ = {restScale_.x * pose.scale.x, restScale_.y * pose.scale.y, restScale_.z};
  node->SetAnchoredPosition(writtenPosition_);
  node->SetLocalRotation(writtenRotation_);
  node->SetLocalScale(writtenScale_);
  applied_ = pose;
  // Back at rest: the next clip to play takes the rest pose afresh.
  if (identity) posed_ = false;
}

void Animator::ShowSprite(const std::string* sprite) {
  if (!sprite && !spriteSwapped_) return;
  Image* image = NodeImage();
  if (!image) {
    if (sprite)
      LogOnce(LogLevel::Warning, "animator-no-image:" + GetNode()->Path(),
              fmt::format("animator on '{}' has a clip showing sprite '{}' but no Image", GetNode()->Path(),
                          *sprite));
    return;
  }
  if (sprite) {
    // Taken on the first swap only: when one clip's sprite follows another's, the Image holds the
    // former clip's sprite and not the node's own.
    if (!spriteSwapped_) {
      restSprite_ = image->Sprite();
      spriteSwapped_ = true;
    }
    if (image->Sprite() != *sprite) image->SetSprite(*sprite);
  } else {
    image->SetSprite(restSprite_);
    spriteSwapped_ = false;
  }
}

void Animator::Load(PropertyReader& reader) {
  float speed = speed_;
  reader.Read("speed", speed);
  SetSpeed(speed);

  std::vector<std::string> trueBools;
  reader.Read("bools", trueBools);
  for (auto& name : trueBools) SetBool(name, true);

  // A period must be positive: it divides every clip's time.
  auto readPeriod = [&reader](const char* key, float& period) {
    reader.Read(key, period);
    // The fallback is 1 s for every kind, not the kind's own default: a walkPeriod of 0 gives
    // strides of 1 s, not 0.5 s.
    if (!(period > 0)) {
      reader.Error(key, "must be greater than 0");
      period = 1;
    }
  };
  std::vector<std::string> kinds;
  reader.Read("clips", kinds);
  for (auto& kind : kinds) {
    AnimClip clip;
    if (kind == "walk") {
      clip = {AnimClipKind::Walk, "walk", 0.5f, 8, 3, {}};
      reader.Read("walkParameter", clip.parameter);
      readPeriod("walkPeriod", clip.period);
      reader.Read("walkBob", clip.amount);
      reader.Read("walkSway", clip.sway);
    } else if (kind == "pulse") {
      clip = {AnimClipKind::Pulse, "", 1, 0.1f, 0, {}};
      reader.Read("pulseParameter", clip.parameter);
      readPeriod("pulsePeriod", clip.period);
      reader.Read("pulseScale", clip.amount);
    } else if (kind == "open") {
      clip = {AnimClipKind::Pop, "open", 0.3f, 0.2f, 0, {}};
      reader.Read("openParameter", clip.parameter);
      readPeriod("openDuration", clip.period);
      reader.Read("openScale", clip.amount);
      reader.Read("openSprite", clip.sprite);
    } else if (kind == "spin") {
      clip = {AnimClipKind::Spin, "", 1, 0, 0, {}};
      reader.Read("spinParameter", clip.parameter);
      readPeriod("spinPeriod", clip.period);
    } else {
      reader.Error("clips", "unknown clip \"" + kind + "\" (walk, pulse, open, spin)");
      continue;
    }
    AddClip(std::move(clip));
  }
}

}  // namespace platform
