#pragma once

#include <array>
#include <optional>
#include <utility>

namespace platform {

// What an orbital box diagram shows: the electrons in each cell of 3s, 3p and 3d, the
// levels' energies (drawn to scale), and optionally one electron on its way from one cell
// to another, which the view animates.
struct OrbitalScene {
  std::array<int, 1> s{};
  std::array<int, 3> p{};
  std::array<int, 5> d{};
  std::array<double, 3> levelEnergies{};  // 3s, 3p, 3d, in electron-volts
  // sublevel (0 s, 1 p, 2 d) and cell of the electron's start and end
  std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> movingElectron;
};

class OrbitalDiagram {
 public:
  virtual ~OrbitalDiagram() = default;
  // Shows the scene; with a moving electron, it travels from its start to its end cell.
  virtual void showScene(const OrbitalScene& scene) = 0;
};

}  // namespace platform
