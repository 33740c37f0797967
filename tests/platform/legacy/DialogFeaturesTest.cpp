#include <gtest/gtest.h>

#include "platform/html/legacy/DialogFeatures.h"

namespace {

using platform::DialogFeatures;

struct FeaturesCase {
  const char* features;
  QSize size;
  std::optional<QPoint> place;
};

class DialogFeaturesRead : public ::testing::TestWithParam<FeaturesCase> {};

TEST_P(DialogFeaturesRead, AsTheOldBrowserDid) {
  const DialogFeatures features = DialogFeatures::parse(QString::fromUtf8(GetParam().features));
  EXPECT_EQ(features.size, GetParam().size) << GetParam().features;
  EXPECT_EQ(features.place, GetParam().place) << GetParam().features;
}

INSTANTIATE_TEST_SUITE_P(
    Features, DialogFeaturesRead,
    ::testing::Values(
        FeaturesCase{"", {400, 300}, std::nullopt},
        FeaturesCase{"dialogWidth:300px; dialogHeight:200px", {300, 200}, std::nullopt},
        FeaturesCase{"DIALOGWIDTH: 320 ;dialogheight=240;center:yes", {320, 240}, std::nullopt},
        FeaturesCase{"dialogWidth:20em;dialogHeight:15em", {320, 240}, std::nullopt},
        FeaturesCase{"dialogWidth:150pt;dialogHeight:75pt", {200, 100}, std::nullopt},
        FeaturesCase{"dialogWidth:300px;dialogHeight:200px;dialogLeft:40;dialogTop:60;center:no", {300, 200}, QPoint(40, 60)},
        FeaturesCase{"dialogTop:10px", {400, 300}, QPoint(0, 10)},
        // What is not a length keeps the default; so does a length beyond any screen.
        FeaturesCase{"dialogWidth:wide;dialogHeight:-5px;resizable:yes;status:no", {400, 300}, std::nullopt},
        FeaturesCase{"dialogWidth:99999999px", {400, 300}, std::nullopt},
        FeaturesCase{"dialogWidth;dialogHeight:;:", {400, 300}, std::nullopt}));

}  // namespace
