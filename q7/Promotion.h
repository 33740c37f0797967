#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace q7 {

enum class Sublevel { S, P, D };

// One orbital cell of the valence shell.
struct CellRef {
  Sublevel sublevel = Sublevel::S;
  int index = 0;
  friend bool operator==(const CellRef&, const CellRef&) = default;
};

// The valence shell of a third-period atom: electrons per cell of 3s, 3p and 3d.
struct Shell {
  std::array<int, 1> s{};
  std::array<int, 3> p{};
  std::array<int, 5> d{};

  int electronsIn(CellRef cell) const;
  int unpairedElectrons() const;
  int totalElectrons() const;
  // "3s² 3p⁴" or "3s² 3p³ 3d¹": the sublevels that hold electrons.
  std::string configuration() const;
};

// One state of the demonstration: the shell, its valence and a compound that shows it, and
// the promotion that led to it from the state before (one electron of a full cell moving
// up into an empty cell of a higher sublevel).
struct ValenceState {
  std::string name;
  Shell shell;
  int valence = 0;
  std::string example;
  std::optional<std::pair<CellRef, CellRef>> promotion;
};

// An element of the demonstration with its orbital energies (electron-volts) for drawing
// the levels to scale.
struct Element {
  std::string symbol;
  std::string name;
  std::array<double, 3> levelEnergies{};  // 3s, 3p, 3d
  std::vector<ValenceState> states;
};

const Element& sulfur();
const Element& chlorine();

// The element the shell asks for: "s_" for sulfur, "cl" for chlorine, exactly; none for
// any other argument or none at all, when the user chooses in the window.
const Element* elementForArguments(const std::vector<std::string>& arguments);

// "II" for 2: valences as chemists write them.
std::string romanNumeral(int value);

}  // namespace q7
