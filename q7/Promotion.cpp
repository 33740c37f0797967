#include "q7/Promotion.h"

namespace q7 {

namespace {

const char* const superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹", "¹⁰"};

template <std::size_t N>
int sum(const std::array<int, N>& cells) {
  int total = 0;
  for (const int electrons : cells) total += electrons;
  return total;
}

template <std::size_t N>
int single(const std::array<int, N>& cells) {
  int count = 0;
  for (const int electrons : cells) count += electrons == 1 ? 1 : 0;
  return count;
}

ValenceState state(std::string name, Shell shell, int valence, std::string example,
                   std::optional<std::pair<CellRef, CellRef>> promotion = std::nullopt) {
  return {std::move(name), shell, valence, std::move(example), promotion};
}

}  // namespace

int Shell::electronsIn(CellRef cell) const {
  switch (cell.sublevel) {
    case Sublevel::S: return s.at(static_cast<std::size_t>(cell.index));
    case Sublevel::P: return p.at(static_cast<std::size_t>(cell.index));
    case Sublevel::D: return d.at(static_cast<std::size_t>(cell.index));
  }
  return 0;
}

int Shell::unpairedElectrons() const { return single(s) + single(p) + single(d); }

int Shell::totalElectrons() const { return sum(s) + sum(p) + sum(d); }

std::string Shell::configuration() const {
  std::string text = std::string("3s") + superscripts[sum(s)] + " 3p" + superscripts[sum(p)];
  if (sum(d) > 0) text += std::string(" 3d") + superscripts[sum(d)];
  return text;
}

// Sulfur 3s² 3p⁴: in the ground state two unpaired electrons; one electron of the paired
// 3p cell, then one of 3s, moves up into 3d.
const Element& sulfur() {
  static const Element element{
      "S", "Сера", {-23.9, -11.6, -1.5},
      {
          state("Основное состояние", {{2}, {2, 1, 1}, {0, 0, 0, 0, 0}}, 2, "H₂S"),
          state("Первое возбуждённое состояние", {{2}, {1, 1, 1}, {1, 0, 0, 0, 0}}, 4, "SO₂",
                std::pair{CellRef{Sublevel::P, 0}, CellRef{Sublevel::D, 0}}),
          state("Второе возбуждённое состояние", {{1}, {1, 1, 1}, {1, 1, 0, 0, 0}}, 6, "SF₆, SO₃",
                std::pair{CellRef{Sublevel::S, 0}, CellRef{Sublevel::D, 1}}),
      }};
  return element;
}

// Chlorine 3s² 3p⁵: one unpaired electron, then three, five and seven.
const Element& chlorine() {
  static const Element element{
      "Cl", "Хлор", {-29.2, -13.8, -1.6},
      {
          state("Основное состояние", {{2}, {2, 2, 1}, {0, 0, 0, 0, 0}}, 1, "HCl"),
          state("Первое возбуждённое состояние", {{2}, {2, 1, 1}, {1, 0, 0, 0, 0}}, 3, "ClF₃",
                std::pair{CellRef{Sublevel::P, 1}, CellRef{Sublevel::D, 0}}),
          state("Второе возбуждённое состояние", {{2}, {1, 1, 1}, {1, 1, 0, 0, 0}}, 5, "HClO₃",
                std::pair{CellRef{Sublevel::P, 0}, CellRef{Sublevel::D, 1}}),
          state("Третье возбуждённое состояние", {{1}, {1, 1, 1}, {1, 1, 1, 0, 0}}, 7, "HClO₄, Cl₂O₇",
                std::pair{CellRef{Sublevel::S, 0}, CellRef{Sublevel::D, 2}}),
      }};
  return element;
}

const Element* elementForArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return nullptr;
  if (arguments.front() == "s_") return &sulfur();
  if (arguments.front() == "cl") return &chlorine();
  return nullptr;
}

std::string romanNumeral(int value) {
  static const char* const numerals[] = {"0", "I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
  return value >= 0 && value <= 8 ? numerals[value] : std::to_string(value);
}

}  // namespace q7
