#include "core/Key.h"

#include "platform/anim/Animator.h"

// Constant-initialised through the animator's own hash, so the id matches what Animator::SetBool
// computes from the name and is valid even inside other files' static initialisers.
constinit const int Key::Walk = platform::Animator::StringToHash("walk");
