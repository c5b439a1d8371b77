/*
 * One flag carries the request, so repeated asks before a take count once.
 */
#include "backup/RestartRequest.h"

namespace {
bool asked = false;
}

namespace RestartRequest {

void Ask() {
  asked = true;
}

bool Take() {
  const bool was = asked;
  asked = false;
  return was;
}

}  // namespace RestartRequest
