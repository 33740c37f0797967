// What every pointer move over the main window costs: the hot-zone test over a button, and
// the reset of all eleven buttons and the status line over the background.
#include <benchmark/benchmark.h>

#include <string>

#include "FakeDesktop.h"
#include "skin/RoundButtons.h"

namespace {

void HotZoneTest(benchmark::State& state) {
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(skin::insideHotZone(x % 50, (x / 50) % 50));
    ++x;
  }
}
BENCHMARK(HotZoneTest);

std::string elevenButtonLayout() {
  std::string text = "window frmTest TfrmTest\n  size 543 550\npicture fon\n  size 543 550\n";
  for (int i = 1; i <= 11; ++i) {
    const std::string n = std::to_string(i);
    text += "picture i" + n + "\n  place " + std::to_string(i * 40) + " 48\n  size 50 50\n";
    text += "picture ii" + n + "\n  place " + std::to_string(i * 40) + " 48\n  size 50 50\n  hint \"Подсказка\"\n";
  }
  return text + "label lblStatus\n  place 24 524\n  style status\n";
}

// A window of eleven button pairs and a status line, as the main window has.
struct ElevenButtons {
  ElevenButtons() {
    resources.add("bench.layout", {reinterpret_cast<const unsigned char*>(layout.data()), layout.size()});
    for (int i = 1; i <= 11; ++i) buttons.addPair("i" + std::to_string(i), "ii" + std::to_string(i));
    form.load(resources, "bench.layout", {});
    buttons.attach(form, &form.control("lblStatus"));
  }
  FakeDesktop desktop;
  skin::Form form{desktop};
  const std::string layout = elevenButtonLayout();
  skin::ResourceTable resources;
  skin::RoundButtons buttons;
};

void BackgroundReset(benchmark::State& state) {
  ElevenButtons window;
  for (auto _ : state) window.buttons.reset();
  state.counters["repaints"] = window.desktop.lastHost->repaints;
}
BENCHMARK(BackgroundReset);

// A move over the background through the dispatcher: hit test, handler, reset.
void PointerMoveOverBackground(benchmark::State& state) {
  ElevenButtons window;
  window.form.control("fon").bind(skin::EventKind::MouseMove, "fonMouseMove",
                                  [&](const skin::Event&) { window.buttons.reset(); });
  int y = 0;
  for (auto _ : state) window.form.pointer().moved({300, 200 + (y++ % 100)}, false);
}
BENCHMARK(PointerMoveOverBackground);

}  // namespace
