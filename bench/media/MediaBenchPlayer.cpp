// A minimal window around the media player control, run by run_media_bench.py beside
// ffplay on the same clips. It prints its figures as "name value" lines on standard output.
//
//   media_bench_player first-frame CLIP   prints "first-frame" once the first picture is painted, then exits
//   media_bench_player play CLIP          plays the clip once into a 600 x 400 panel, then exits
//   media_bench_player loops CLIP COUNT   plays the clip COUNT times, playing again on every notice as the
//                                         about window does, and prints the memory after 10 and after COUNT
//                                         loops and how far each loop's length strays from the clip's

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/media/MediaPlayer.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

void print(const char* name, double value) {
  std::printf("%s %.3f\n", name, value);
  std::fflush(stdout);
}

struct Window {
  Window() {
    window.resize(600, 400);
    panel.setGeometry(0, 0, 600, 400);
    window.show();
  }
  QWidget window;
  QWidget panel{&window};
};

int firstFrame(QApplication& application, platform::MediaPlayer& player, Window& window) {
  player.setDisplayWindow(&window.panel);
  player.Open();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (player.framesPresented() == 0) return;
    window.panel.repaint();  // paints the picture now, not at the next update
    std::printf("first-frame\n");
    std::fflush(stdout);
    application.quit();
  });
  poll.start(1);
  return application.exec();
}

int playOnce(QApplication& application, platform::MediaPlayer& player, Window& window) {
  player.setDisplayWindow(&window.panel);
  player.setOnNotify([&](platform::NotifyOutcome) { application.quit(); });
  player.Open();
  player.Play();
  return application.exec();
}

int loops(QApplication& application, platform::MediaPlayer& player, Window& window, int count) {
  player.setDisplayWindow(&window.panel);
  player.Open();
  player.DisplayRect(0, 0, 75, 75);
  std::vector<double> loopSeconds;
  auto loopStart = SteadyClock::now();
  player.setOnNotify([&](platform::NotifyOutcome) {
    const auto now = SteadyClock::now();
    loopSeconds.push_back(std::chrono::duration<double>(now - loopStart).count());
    loopStart = now;
    if (loopSeconds.size() == 10) print("rss-kb-after-10-loops", static_cast<double>(residentKilobytes()));
    if (static_cast<int>(loopSeconds.size()) == count) {
      print("rss-kb-after-all-loops", static_cast<double>(residentKilobytes()));
      application.quit();
      return;
    }
    player.Play();
  });
  player.Play();
  const int status = application.exec();
  const double clipSeconds = static_cast<double>(player.lengthMs()) / 1000.0;
  double total = 0;
  double longest = 0;
  for (const double seconds : loopSeconds) {
    total += seconds;
    longest = std::max(longest, seconds);
  }
  print("clip-ms", clipSeconds * 1000);
  print("mean-loop-overrun-ms", (total / static_cast<double>(loopSeconds.size()) - clipSeconds) * 1000);
  print("longest-loop-overrun-ms", (longest - clipSeconds) * 1000);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s first-frame|play|loops CLIP [COUNT]\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  const std::string mode = argv[1];
  Window window;
  platform::MediaPlayer player;
  player.setFileName(argv[2]);
  try {
    if (mode == "first-frame") return firstFrame(application, player, window);
    if (mode == "play") return playOnce(application, player, window);
    if (mode == "loops" && argc > 3) return loops(application, player, window, std::stoi(argv[3]));
  } catch (const platform::MediaError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
  return 2;
}
