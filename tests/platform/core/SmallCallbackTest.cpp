// A small callback holds and runs any callable, small ones inside itself and large ones on the
// heap, with the value semantics of std::function.

#include "platform/core/SmallCallback.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace platform {
namespace {

// Each case makes a callback that adds to `calls` and holds `life` (so a leak or a double free
// of what it captures shows in the count of owners).
struct CallbackCase {
  const char* name;
  std::function<SmallCallback(int& calls, const std::shared_ptr<int>& life)> make;
};
void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.name; }

const CallbackCase CallbackCases[] = {
    {"SmallLambda", [](int& calls, const std::shared_ptr<int>& life) {
       return SmallCallback([&calls, life] { ++calls; });
     }},
    {"LambdaFillingTheInlineRoom", [](int& calls, const std::shared_ptr<int>& life) {
       std::array<char, SmallCallback::InlineBytes - sizeof(int*) - sizeof(std::shared_ptr<int>)> pad{};
       return SmallCallback([&calls, life, pad] { calls += 1 + pad[0]; });
     }},
    {"LambdaTooLargeToFitInside", [](int& calls, const std::shared_ptr<int>& life) {
       std::array<char, 4 * SmallCallback::InlineBytes> pad{};
       return SmallCallback([&calls, life, pad] { calls += 1 + pad[7]; });
     }},
    {"StdFunction", [](int& calls, const std::shared_ptr<int>& life) {
       std::function<void()> function = [&calls, life] { ++calls; };
       return SmallCallback(function);
     }},
};

class SmallCallbackCases : public ::testing::TestWithParam<CallbackCase> {};

TEST_P(SmallCallbackCases, CopiesMovesAndFreesWhatItHolds) {
  int calls = 0;
  auto life = std::make_shared<int>(0);
  {
    SmallCallback original = GetParam().make(calls, life);
    ASSERT_TRUE(original);
    original();
    EXPECT_EQ(calls, 1);

    SmallCallback copy = original;
    copy();
    original();
    EXPECT_EQ(calls, 3) << "a copy and its original both run";

    SmallCallback moved = std::move(copy);
    EXPECT_FALSE(copy) << "a moved-from callback is empty";
    copy();  // running an empty one does nothing
    moved();
    EXPECT_EQ(calls, 4);

    SmallCallback assigned;
    assigned = moved;
    moved = SmallCallback(nullptr);
    EXPECT_FALSE(moved);
    assigned();
    EXPECT_EQ(calls, 5);
    assigned = std::move(original);
    EXPECT_EQ(life.use_count(), 2) << "the held captures: one in `assigned`, plus ours";
  }
  EXPECT_EQ(life.use_count(), 1) << "every copy freed what it captured";
}

INSTANTIATE_TEST_SUITE_P(Callables, SmallCallbackCases, ::testing::ValuesIn(CallbackCases),
                         [](const ::testing::TestParamInfo<CallbackCase>& info) { return info.param.name; });

TEST(SmallCallbackTest, EmptyFunctionsAndNullPointersMakeEmptyCallbacks) {
  void (*none)() = nullptr;
  EXPECT_FALSE(SmallCallback(none));
  EXPECT_FALSE(SmallCallback(std::function<void()>()));
  EXPECT_FALSE(SmallCallback());
  EXPECT_TRUE(SmallCallback(+[] {}));
}

}  // namespace
}  // namespace platform
