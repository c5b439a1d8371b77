/*
 * Runs a daily reward calendar whose state lives in the game save and whose rows are redrawn from
 * it. Both ways into the dialog, the level event and the delayed start-up check, end in
 * ShowSignInDialog, which first lets InitSignInData move the open day forward and redraw the rows.
 * Data() is the gate to the saved record: it returns a pointer into GameData, so changes made
 * through it are changes to the save. A click claims the open day and stamps the time, and that
 * stamp later decides when the next day may open.
 */
#include "engagement/SignInManager.h"

#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "engagement/DialogFill.h"
#include "factory/MilkFactoryManager.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/Routine.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiManager.h"

#include <string>
#include <tuple>

namespace {

// Whether `now` falls on a later calendar day (UTC+8) than `last`; an earlier one (a clock set
// back) is not.
bool IsLaterDay(std::int64_t last, std::int64_t now) {
  // The tuples compare year first, then month, then day, so 1 January counts as later than 31
  // December although its month and day are smaller. Two times on the same day give false, however
  // many hours lie between them.
  const BaseUtils::DateTime t1 = BaseUtils::GetDateTime(last);
  const BaseUtils::DateTime t2 = BaseUtils::GetDateTime(now);
  return std::tie(t2.year, t2.month, t2.day) > std::tie(t1.year, t1.month, t1.day);
}

platform::Routine CheckAfterStart(SignInManager* self) {
  co_await platform::WaitForSeconds(SignInManager::StartCheckDelay);
  self->CheckSignIn();
}

}  // namespace

void SignInManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("signInDialog", signInDialog);
  reader.Read("sprites", sprites);
  reader.Read("bgSprites", bgSprites);
}

void SignInManager::RemapReferences(const platform::NodeRemap& remap) { platform::RemapNodes(remap, signInDialog); }

void SignInManager::Start() {
  if (GameManager::instance) {
    // The test is for equality, so reaching level 6 or 7 does not open the dialog again. Unlike
    // CheckSignIn, this path opens it without asking whether a reward is waiting.
    GameManager::instance->levelReached.Subscribe(this, [this](int level) {
      if (level == SignInLevel) ShowSignInDialog();
    });
  }
  platform::Routines().Start(CheckAfterStart(this), "CheckSignIn", this);
  if (auto* keys = signInDialog ? signInDialog->GetComponent<platform::DialogKeys>() : nullptr) {
    // The chooser is held by the dialog's key component, so it goes through a handle and returns
    // null once this component is gone. It runs at the time of choosing and therefore sees the
    // current claim state.
    platform::Handle<SignInManager> self(this);
    keys->SetSubmitChooser([self]() -> platform::Node* {
      SignInManager* signIn = self.Get();
      return signIn ? signIn->DefaultButton() : nullptr;
    });
  }
}

platform::Node* SignInManager::DefaultButton() {
  SignInData* data = Data();
  if (data && !data->data[size_t(data->index)].isReceived) return DayItem(*data, data->index);
  return signInDialog ? signInDialog->Find("Content/Close") : nullptr;
}

// Null means there is no game manager or the day list is empty, and callers must test for it. A
// non-null result guarantees that index is a valid position in the list.
SignInData* SignInManager::Data() {
  if (!GameManager::instance) return nullptr;
  // This must stay a reference: with a copy, claims and day changes would be lost.
  SignInData& data = GameManager::instance->GameData().signInData;
  if (data.data.empty()) return nullptr;
  const int last = int(data.data.size()) - 1;
  // With seven days, an index of -1 or 7 becomes 0. The correction is made in memory and is not
  // saved at this point.
  if (data.index < 0 || data.index > last) {
    platform::LogWarning("sign-in day {} of the save file is outside 0..{}; using day 0", data.index, last);
    data.index = 0;
  }
  return &data;
}

platform::Node* SignInManager::DayItem(const SignInData& data, int position) const {
  platform::Node* content = signInDialog ? signInDialog->FindChecked("Content/Content") : nullptr;
  if (!content) return nullptr;
  // The last day has its own node outside the row of ordinary days. With seven days, positions 0
  // to 5 are children of SignInContent and position 6 is SignItem.
  if (position == int(data.data.size()) - 1) return content->FindChecked("SignItem");
  platform::Node* days = content->FindChecked("SignInContent");
  return days ? days->GetChild(position) : nullptr;
}

// --- the calendar ----------------------------------------------------------------------------

void SignInManager::CheckSignIn() {
  if (PlayerPrefsUtils::GetInt(Key::GameLevel, Config::NormalLevel) < SignInLevel) return;
  // The calendar has to move on before the claim flag is tested. Otherwise the day claimed
  // yesterday would still be the open one, look received and keep the dialog shut.
  InitSignInData();
  SignInData* data = Data();
  if (data && !data->data[size_t(data->index)].isReceived) ShowSignInDialog();
}

void SignInManager::InitSignInData() {
  SignInData* data = Data();
  if (!data) return;
  const int last = int(data->data.size()) - 1;
  const bool newDay = IsLaterDay(data->signInTime, BaseUtils::GetTimeStamp(true));
  bool advanced = false;
  // Moves one step however many days have passed: day 2 claimed a week ago opens day 3, not day 9.
  // An unclaimed day stays open.
  if (data->index < last && newDay && data->data[size_t(data->index)].isReceived) {
    ++data->index;
    advanced = true;
  }
  // A step from day 5 to day 6 just above does not also restart the cycle, because day 6 is still
  // unclaimed then. On a restart every flag is cleared, since a day still marked received could
  // not be claimed.
  if (data->index == last && newDay && data->data[size_t(last)].isReceived) {
    data->index = 0;
    for (SignInDetailsData& day : data->data) day.isReceived = false;
    advanced = true;
  }
  // The instance needs no test here because Data() returned a record, which it does just when the
  // instance exists.
  if (advanced) GameManager::instance->SaveGameData();
  // Redrawn even when no day changed, as gold amounts follow the factory's current value.
  RefreshSignInListData(*data);
}

void SignInManager::RefreshSignInListData(SignInData& data) {
  for (int p = 0; p < int(data.data.size()); ++p)
    if (platform::Node* item = DayItem(data, p)) SetSignInItemData(*item, data, p);
}

// For gold, a day with num 3 and a factory value of 200 gives 600, and without a factory the
// amount is 0. Other types return num unchanged. The result is a BigInt because the product may
// outgrow an int.
BigInt SignInManager::RewardAmount(const SignInDetailsData& day) const {
  if (day.type != SignInRewardType::Gold) return day.num;
  const auto* factory = GameManager::instance ? GameManager::instance->GetComponent<MilkFactoryManager>() : nullptr;
  return factory ? BigInt(day.num) * factory->GetFactoryNowValue() : BigInt(0);
}

void SignInManager::SetSignInItemData(platform::Node& item, SignInData& data, int position) {
  const SignInDetailsData& day = data.data[size_t(position)];
  const bool lastDay = position == int(data.data.size()) - 1;
  const bool today = position == data.index;
  if (platform::Text* title = DialogFill::TextAt(&item, "Title")) title->SetTerm("Date_" + std::to_string(position));
  DialogFill::SetActiveAt(&item, "Mask", day.isReceived);
  // The sum gives 0 for an ordinary day, 1 when that day is today's, 2 for the last day and 3 when
  // the last day is today's. If bgSprites is shorter than that, the present sprite stays.
  const size_t background = (lastDay ? 2 : 0) + (today ? 1 : 0);
  if (auto* image = item.GetComponent<platform::Image>(); image && background < bgSprites.size())
    image->SetSprite(bgSprites[background]);
  const auto icon = size_t(day.type);
  if (platform::Image* image = DialogFill::ImageAt(&item, "Icon"); image && icon < sprites.size())
    image->SetSprite(sprites[icon]);
  const BigInt amount = RewardAmount(day);
  DialogFill::SetTextAt(&item, "Message",
                        "x" + (day.type == SignInRewardType::Gold ? BaseUtils::GetLargeNumbersWithUnits(amount)
                                                                   : amount.ToString()));
  // The click holds the item through a handle, so it does nothing once the node is gone. The
  // record is captured by reference and must therefore be the one inside GameData, not a local
  // copy.
  platform::Handle<platform::Node> handle(&item);
  DialogFill::BindAt(&item, "", [this, handle, &data, position] {
    if (platform::Node* node = handle.Get()) SignInClickListener(*node, data, position);
  });
}

void SignInManager::SignInClickListener(platform::Node& item, SignInData& data, int position) {
  // The buttons of all days are bound, so past and future days are turned away here. The received
  // test below stops a second claim of the same day.
  if (position != data.index || size_t(position) >= data.data.size()) return;
  SignInDetailsData& day = data.data[size_t(position)];
  if (day.isReceived) return;
  day.isReceived = true;
  // This stamp is what InitSignInData compares with the current day, so the next day opens no
  // sooner than the following calendar day.
  data.signInTime = BaseUtils::GetTimeStamp(true);
  // Worked out anew at the claim, because the factory value may have changed since the item was
  // drawn.
  const BigInt amount = RewardAmount(day);
  if (UiManager::instance) UiManager::instance->ShowGetRewardDialog(amount, false, day.type);
  GameManager::instance->SaveGameData();
  SetSignInItemData(item, data, position);
}

// --- the dialog ------------------------------------------------------------------------------

void SignInManager::ShowSignInDialog() {
  if (!signInDialog || !UiManager::instance) return;
  // The animation sequence is built on the first opening and reused afterwards.
  if (!signInDialogSequence) UiManager::instance->InitDialogAnimation(*signInDialog, signInDialogSequence);
  // After CheckSignIn this is a second run in a row, but it cannot advance twice: the day just
  // opened is unclaimed and both steps require a claimed one.
  InitSignInData();
  UiManager::instance->ShowDialog(*signInDialog, signInDialogSequence);
}

void SignInManager::HideSignInDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(signInDialogSequence);
}
