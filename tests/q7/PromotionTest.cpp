#include <gtest/gtest.h>

#include "q7/Promotion.h"

using q7::Sublevel;

namespace {

struct Expected {
  std::array<int, 1> s;
  std::array<int, 3> p;
  std::array<int, 5> d;
  int unpaired;
  int valence;
  const char* configuration;
};

void checkStates(const q7::Element& element, const std::vector<Expected>& expected, int valenceElectrons) {
  ASSERT_EQ(element.states.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const q7::ValenceState& state = element.states[i];
    const Expected& e = expected[i];
    EXPECT_EQ(state.shell.s, e.s) << element.symbol << " step " << i;
    EXPECT_EQ(state.shell.p, e.p) << element.symbol << " step " << i;
    EXPECT_EQ(state.shell.d, e.d) << element.symbol << " step " << i;
    EXPECT_EQ(state.shell.unpairedElectrons(), e.unpaired) << element.symbol << " step " << i;
    EXPECT_EQ(state.valence, e.unpaired) << "valence is the number of unpaired electrons";
    EXPECT_EQ(state.valence, e.valence);
    EXPECT_EQ(state.shell.configuration(), e.configuration);
    EXPECT_EQ(state.shell.totalElectrons(), valenceElectrons) << "promotion keeps the electrons";
    // Each promotion moves one electron of a full cell into an empty cell of a higher sublevel.
    if (i == 0) {
      EXPECT_FALSE(state.promotion);
      continue;
    }
    ASSERT_TRUE(state.promotion);
    const auto [from, to] = *state.promotion;
    const q7::Shell& before = element.states[i - 1].shell;
    EXPECT_EQ(before.electronsIn(from), 2);
    EXPECT_EQ(before.electronsIn(to), 0);
    EXPECT_EQ(state.shell.electronsIn(from), 1);
    EXPECT_EQ(state.shell.electronsIn(to), 1);
    EXPECT_GT(static_cast<int>(to.sublevel), static_cast<int>(from.sublevel));
  }
}

}  // namespace

TEST(Promotion, SulfurTwoFourSix) {
  checkStates(q7::sulfur(),
              {{{2}, {2, 1, 1}, {0, 0, 0, 0, 0}, 2, 2, "3s² 3p⁴"},
               {{2}, {1, 1, 1}, {1, 0, 0, 0, 0}, 4, 4, "3s² 3p³ 3d¹"},
               {{1}, {1, 1, 1}, {1, 1, 0, 0, 0}, 6, 6, "3s¹ 3p³ 3d²"}},
              6);
  EXPECT_EQ(q7::sulfur().states[0].example, "H₂S");
  EXPECT_EQ(q7::sulfur().states[1].example, "SO₂");
}

TEST(Promotion, ChlorineOneThreeFiveSeven) {
  checkStates(q7::chlorine(),
              {{{2}, {2, 2, 1}, {0, 0, 0, 0, 0}, 1, 1, "3s² 3p⁵"},
               {{2}, {2, 1, 1}, {1, 0, 0, 0, 0}, 3, 3, "3s² 3p⁴ 3d¹"},
               {{2}, {1, 1, 1}, {1, 1, 0, 0, 0}, 5, 5, "3s² 3p³ 3d²"},
               {{1}, {1, 1, 1}, {1, 1, 1, 0, 0}, 7, 7, "3s¹ 3p³ 3d³"}},
              7);
  EXPECT_EQ(q7::chlorine().states[0].example, "HCl");
}

TEST(Promotion, LevelsRiseFromThreeSToThreeD) {
  for (const q7::Element* element : {&q7::sulfur(), &q7::chlorine()}) {
    EXPECT_LT(element->levelEnergies[0], element->levelEnergies[1]);
    EXPECT_LT(element->levelEnergies[1], element->levelEnergies[2]);
  }
}

TEST(Promotion, ArgumentsChooseTheElementExactly) {
  struct Case {
    std::vector<std::string> arguments;
    const q7::Element* element;
  } const cases[] = {
      {{"s_"}, &q7::sulfur()}, {{"cl"}, &q7::chlorine()}, {{"S_"}, nullptr},   {{""}, nullptr},
      {{"xyz"}, nullptr},      {{}, nullptr},             {{"cl", "s_"}, &q7::chlorine()}, {{"../etc/passwd"}, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(q7::elementForArguments(c.arguments), c.element) << (c.arguments.empty() ? "none" : c.arguments[0]);
}

TEST(Promotion, RomanNumerals) {
  EXPECT_EQ(q7::romanNumeral(2), "II");
  EXPECT_EQ(q7::romanNumeral(7), "VII");
}
