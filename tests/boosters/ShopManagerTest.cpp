// The shop through the real game scene: the panel built from the catalogue, the price check,
// the confirmation, the purchase of chips and gene packs, the success dialog and the way the
// shop and the booster dialog hand over to each other.

#include "core/Config.h"
#include "platform/engine/Driver.h"
#include "platform/files/AtomicFile.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "tests/boosters/BoostersTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace boosters_testing;

// These two are indexes into shopDatas and also give the order of the categories in the panel, so
// they must follow the catalogue.
constexpr int ChipItems = 0;
constexpr int GenePacks = 1;

class ShopManagerTest : public BoosterScene {
 protected:
  // The catalogue belongs to the GameManager, so this and the lookups below work only once a scene
  // is loaded.
  const ShopItemData& Item(int classification, int position) const {
    return GameManager::instance->TaskData().shopDatas[std::size_t(classification)].shopList[std::size_t(position)];
  }
  // The catalogue position of the chip with that multiple and duration.
  int ChipPosition(int multiple, std::int64_t duration) const {
    // Searches by value, so tests survive a reordering of the catalogue. ADD_FAILURE marks the
    // test as failed without ending it, and the 0 gives the caller an index to go on with.
    const auto& items = GameManager::instance->TaskData().shopDatas[ChipItems].shopList;
    for (std::size_t j = 0; j < items.size(); ++j)
      if (items[j].multiple == multiple && items[j].duration == duration) return int(j);
    ADD_FAILURE() << "no x" << multiple << " chip of " << duration << " s in the catalogue";
    return 0;
  }
  // Gene packs are told apart by their number of fragments.
  int GenePackPosition(int num) const {
    const auto& items = GameManager::instance->TaskData().shopDatas[GenePacks].shopList;
    for (std::size_t j = 0; j < items.size(); ++j)
      if (items[j].num == num) return int(j);
    ADD_FAILURE() << "no pack of " << num << " fragments in the catalogue";
    return 0;
  }
  // Category i's container is the list's child 2i + 1, after its title.
  platform::Node& Category(int classification) const {
    return *game.Find(ShopList)->GetChild(2 * classification + 1);
  }
  // An item's position in the catalogue is also its child index, because the container holds the
  // items alone and its title is a separate child of the list.
  platform::Node& ItemNode(int classification, int position) const {
    return *Category(classification).GetChild(position);
  }

  void OpenShop() {
    game.Tap("Canvas/BottomBg/BottomBar/ShopBtn");
    game.Wait(0.5);
  }
  // Scrolls the list to the item's category (the gene packs lie below the fold), then taps.
  void TapPrice(int classification, int position) {
    // A normalized position of 1 is the top of the list and 0 its bottom. The tap needs the price
    // on screen, hence the scroll before it.
    game.Find(ShopPanel + "/Content/List")->GetComponent<platform::ScrollView>()->SetVerticalNormalizedPosition(
        classification == ChipItems ? 1.0f : 0.0f);
    game.Drive().Tap(*ItemNode(classification, position).Find("MoneyBg"));
    game.Wait(0.5);
  }
  // Taps the price, "Yes" and, once its entrance has finished, the success dialog's button.
  void Buy(int classification, int position) {
    TapPrice(classification, position);
    // A failed ASSERT leaves this helper but not the calling test, which runs on and may report
    // further failures.
    ASSERT_TRUE(game.ActiveAt(ConfirmDialog));
    game.Tap(ConfirmDialog + "/Content/Yes");
    game.Wait(1.6);
    ASSERT_TRUE(game.ActiveAt(SuccessDialog));
    game.Tap(SuccessDialog + "/Dismiss");
    game.Wait(0.5);
  }
  int Money() const { return GameManager::instance->GetMoneyValue(); }
};

TEST_F(ShopManagerTest, ThePanelShowsEveryItemOfTheCatalogueWithItsTexts) {
  StartWith({});
  const std::vector<ShopClassificationData>& shop = GameManager::instance->TaskData().shopDatas;
  // Two children for each category, a title and a container; the category lookup counts on this
  // layout.
  ASSERT_EQ(game.Find(ShopList)->ChildCount(), int(2 * shop.size()));
  EXPECT_EQ(TextOf(*game.Find(ShopList)->GetChild(0)->Find("Text")), "Income chips");
  for (std::size_t i = 0; i < shop.size(); ++i) {
    ASSERT_EQ(Category(int(i)).ChildCount(), int(shop[i].shopList.size()));
    for (std::size_t j = 0; j < shop[i].shopList.size(); ++j) {
      const ShopItemData& data = shop[i].shopList[j];
      platform::Node& item = ItemNode(int(i), int(j));
      SCOPED_TRACE(data.description);
      // Packs and chips share one item layout and differ in which parts are switched on: a pack
      // shows its title and count, a chip its duration.
      const bool gene = data.type == ProductTypes::Gene;
      EXPECT_EQ(item.Find("Title")->ActiveSelf(), gene);
      EXPECT_EQ(item.Find("Time")->ActiveSelf(), !gene);
      EXPECT_EQ(item.Find("LightContent/Num")->ActiveSelf(), gene);
      EXPECT_EQ(item.Find("LoveStars")->ActiveSelf(), data.isShowLight);
      EXPECT_EQ(TextOf(*item.Find("MoneyBg/Text")), std::to_string(data.costMoney));
      EXPECT_EQ(SpriteOf(*item.Find("LightContent/Icon")), Shop().IconSprite(data.picIndex));
      if (gene) {
        EXPECT_EQ(TextOf(*item.Find("Title")), "Gene fragments");
        EXPECT_EQ(TextOf(*item.Find("LightContent/Num")), "x" + std::to_string(data.num));
      } else {
        // The durations are in seconds despite the function's name: 3600 reads "1h".
        EXPECT_EQ(TextOf(*item.Find("Time")), BaseUtils::MillisecondToTime(data.duration));
      }
    }
  }
}

TEST_F(ShopManagerTest, DraggingTheListBringsTheGenePacksIntoView) {
  StartWith({});
  OpenShop();
  auto* scroll = game.Find(ShopPanel + "/Content/List")->GetComponent<platform::ScrollView>();
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "the list starts at its top";
  // The positive y drags the content upwards, which brings later rows into view and lowers the
  // normalized position from 1 towards 0.
  game.Swipe(ShopPanel + "/Content/List", {0, 1500});
  game.Wait(1);
  EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.5f);
}

TEST_F(ShopManagerTest, TheLastCategoryIsTwoHundredFiftyUnitsTallerThanItsRowsNeedBeyondTheOthers) {
  StartWith({});
  // The height left over once the rows are taken off. Seven items in three columns, for example,
  // fill three rows, which need three cell heights and two gaps, since no gap follows the last
  // row.
  auto spareHeight = [&](int classification) {
    platform::Node& content = Category(classification);
    auto* grid = content.GetComponent<platform::GridLayoutGroup>();
    const float rows = std::ceil(float(content.ChildCount()) / float(grid->ConstraintCount()));
    return content.Size().y - (rows * grid->CellSize().y + (rows - 1) * grid->Spacing().y);
  };
  // Comparing the two leftovers cancels the part common to both categories, so the 250 is checked
  // whatever the number of rows.
  EXPECT_FLOAT_EQ(spareHeight(GenePacks) - spareHeight(ChipItems), 250);
  EXPECT_FLOAT_EQ(spareHeight(ChipItems), ShopManager::CategoryExtraHeight);
  // The columns sit in the middle of the screen's width.
  platform::Node& content = Category(ChipItems);
  auto* grid = content.GetComponent<platform::GridLayoutGroup>();
  const int columns = grid->ConstraintCount();
  const float used = float(columns) * grid->CellSize().x + float(columns - 1) * grid->Spacing().x;
  // Half of the unused width, cut to a whole number: 101 spare units would give a padding of 50 on
  // both sides.
  EXPECT_FLOAT_EQ(grid->GetPadding().left, float(int((game.Find("Canvas/Panels")->Size().x - used) / 2)));
  EXPECT_FLOAT_EQ(grid->GetPadding().right, grid->GetPadding().left);
}

TEST_F(ShopManagerTest, MoneyEqualToThePriceBuysTheChipAndLeavesNothing) {
  StartWith({}, {}, 0);
  const int position = ChipPosition(10, 3600);
  const int price = Item(ChipItems, position).costMoney;
  // The price comes from the catalogue and the player starts with nothing, so the money matches it
  // exactly. This is the boundary of the price check: equal is enough.
  GameManager::instance->AddMoneyValue(price);
  OpenShop();
  TapPrice(ChipItems, position);
  ASSERT_TRUE(game.ActiveAt(ConfirmDialog));
  EXPECT_FALSE(game.ActiveAt(GetMoneyDialog));
  EXPECT_EQ(game.TextAt(ConfirmDialog + "/Content/Money"), std::to_string(price));
  EXPECT_EQ(game.TextAt(ConfirmDialog + "/Content/Message2"), "x10 income chip, lasts 1h");
  EXPECT_EQ(SpriteOf(*game.Find(ConfirmDialog + "/Content/LightContent/Icon")), "booster_chip_x10");

  game.Tap(ConfirmDialog + "/Content/Yes");
  // Checked right after the tap, with no wait: the money, the bag and its view are settled at
  // once, and the closing of the confirmation is all that takes time.
  EXPECT_EQ(Money(), 0);
  // The money is kept in the preferences, not in the save file with the bag.
  EXPECT_EQ(game.Prefs().GetInt("moneyNum"), 0);
  EXPECT_EQ(game.TextAt("Canvas/TopBg/MoneyBg/Text"), "0");
  ASSERT_EQ(Bag().size(), 1u);
  EXPECT_EQ(Bag()[0], (BagItemData{Item(ChipItems, position).description, BagItemType::Chip, 10, 3600, 1, 3}));
  EXPECT_EQ(ShownChildren(Inventory), 2) << "the bag view has the new chip";
  EXPECT_TRUE(game.ActiveAt(SuccessDialog));
  EXPECT_EQ(game.TextAt(SuccessDialog + "/Message"), "x10 income chip, lasts 1h");
  EXPECT_EQ(SpriteOf(*game.Find(SuccessDialog + "/Icon")), "booster_chip_x10");
  game.Wait(0.5);
  EXPECT_FALSE(game.ActiveAt(ConfirmDialog));

  // A second press of "Yes" while the confirmation closes buys nothing on money now gone.
  game.Find(ConfirmDialog)->SetActive(true);
  // The confirmation is active again, so the press does reach "Yes". The price has to be checked
  // anew at that moment, or the money would go negative and the count rise to 2.
  game.Tap(ConfirmDialog + "/Content/Yes");
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Bag()[0].num, 1);
}

TEST_F(ShopManagerTest, MoneyShortOfThePriceOffersMoneyForAVideoInstead) {
  StartWith({}, {}, 9);
  OpenShop();
  TapPrice(ChipItems, ChipPosition(2, 3600));  // costs 10
  EXPECT_FALSE(game.ActiveAt(ConfirmDialog));
  EXPECT_TRUE(game.ActiveAt(GetMoneyDialog));
  EXPECT_EQ(game.TextAt(GetMoneyDialog + "/Content/Message2"), std::to_string(Config::LookAdsGetMoneyNum));
  // Opening the offer pays nothing by itself.
  EXPECT_EQ(Money(), 9);
}

TEST_F(ShopManagerTest, ANewChipIsSortedIntoTheBagAndTheSameChipAgainOnlyCountsUp) {
  // The bag is ordered by multiple, the higher first, and then by duration, the longer first. The
  // one-day x2 chip bought below therefore lands between these two: behind the x4 and ahead of the
  // two-hour x2.
  StartWith({Chip(4, 3600), Chip(2, 7200)}, {}, 1000);
  OpenShop();
  Buy(ChipItems, ChipPosition(2, 86400));
  ASSERT_EQ(Bag().size(), 3u);
  EXPECT_EQ(Bag()[0].multiple, 4);
  EXPECT_EQ(Bag()[1].duration, 86400);
  EXPECT_EQ(Bag()[2].duration, 7200);

  // Same multiple and duration as the first purchase, so the entry in the middle counts up to 2
  // and the bag stays at three entries.
  Buy(ChipItems, ChipPosition(2, 86400));
  ASSERT_EQ(Bag().size(), 3u);
  EXPECT_EQ(Bag()[1].num, 2);
  EXPECT_EQ(Bag()[2].duration, 7200) << "no reordering";

  // The view has to follow the bag's order, with the new chip inserted in the middle and not
  // appended at the end.
  const std::vector<std::string> titles{"1h", "1d", "2h"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TextOf(*BagEntry(i).Find("Title")), titles[std::size_t(i)]);
  EXPECT_TRUE(BagEntry(1).Find("Num")->ActiveSelf());
  EXPECT_EQ(TextOf(*BagEntry(1).Find("Num")), "x2");

  // The merged entry is what the save file holds.
  const GameData bag = GameManager::instance->GameData();
  game.Restart();
  game.Step();
  EXPECT_EQ(Bag(), bag.bagData);
}

TEST_F(ShopManagerTest, AGenePackAddsItsFragmentsWithoutWritingTheSaveFile) {
  StartWith({}, {}, 100);
  const std::optional<std::string> before = platform::ReadFile(SavePath());
  ASSERT_TRUE(before.has_value());
  // With the file removed, a save during the purchase would show up as the file coming back. The
  // ASSERT above makes sure there was one to remove.
  std::filesystem::remove(SavePath());
  // The fragments are checked as a difference, because the starting number comes from the game's
  // own data.
  const int fragments = GameManager::instance->GeneFragmentValue();
  const int position = GenePackPosition(50);
  OpenShop();
  TapPrice(GenePacks, position);
  EXPECT_EQ(game.TextAt(ConfirmDialog + "/Content/Message2"), "50 gene fragments");
  game.Tap(ConfirmDialog + "/Content/Yes");
  EXPECT_EQ(GameManager::instance->GeneFragmentValue(), fragments + 50);
  // The fragments go to the preferences, which is why the purchase can do without the save file.
  EXPECT_EQ(game.Prefs().GetInt("geneFragmentNum"), fragments + 50);
  EXPECT_EQ(Money(), 100 - Item(GenePacks, position).costMoney);
  EXPECT_FALSE(std::filesystem::exists(SavePath())) << "a gene pack does not save the game data";
  EXPECT_EQ(game.Find(SuccessDialog + "/Message")->GetComponent<platform::Text>()->Params(),
            (platform::TextParams{{"num", "50"}}));
  EXPECT_EQ(game.Audio().PlayCount("reward"), 1);
}

TEST_F(ShopManagerTest, TheShopOpenedFromTheBoosterDialogGivesTheDialogBackWhenItCloses) {
  StartWith({});
  OpenBoosterDialog();
  game.Tap(Inventory + "/GetMore");
  game.Wait(0.5);
  EXPECT_FALSE(game.ActiveAt(BoosterDialog));
  // The shop remembers where it was opened from; this flag decides whether closing it brings the
  // dialog back.
  EXPECT_TRUE(Shop().IsFromChip());
  // The panel is moved rather than switched off: its y is 0 when the shop is up and negative when
  // it is down.
  EXPECT_FLOAT_EQ(game.Find(ShopPanel)->AnchoredPosition().y, 0) << "the shop is up";
  game.Tap(ShopPanel + "/Content/Close");
  game.Wait(0.5);
  EXPECT_TRUE(game.ActiveAt(BoosterDialog));
  // Closing also has to clear the flag, so that the next visit to the shop starts without it.
  EXPECT_FALSE(Shop().IsFromChip());
  EXPECT_LT(game.Find(ShopPanel)->AnchoredPosition().y, 0) << "the shop went down";

  // Opened on its own, the shop leaves the booster dialog alone both ways.
  game.Tap(BoosterDialog + "/Content/Close");
  game.Wait(0.5);
  OpenShop();
  game.Tap(ShopPanel + "/Content/Close");
  game.Wait(0.5);
  EXPECT_FALSE(game.ActiveAt(BoosterDialog));
}

}  // namespace
