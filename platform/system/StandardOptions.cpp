#include "platform/system/StandardOptions.h"

#include <cstdio>
#include <string_view>

namespace platform {

namespace {

struct Usage {
  std::string_view program;
  const char* text;
};

const Usage usages[] = {
    {"ulix",
     "Использование: ulix [--journal]\n"
     "Учебный курс «Вельмора» о химической связи: уроки, видеофрагменты, демонстрации и самопроверка.\n"
     "\n"
     "  --journal  открыть журнал результатов самопроверки (учителю — всего класса)\n"},
    {"viewer",
     "Использование: viewer [КЛИП]\n"
     "Просмотр видеофрагмента курса «Вельмора». КЛИП — имя файла в папке animation (например, sp1.avi),\n"
     "путь от этой папки (../video/x.avi) или от папки курса (video/x.avi); путь за пределы курса\n"
     "не открывается. Без КЛИПА показывается фрагмент страницы урока, открытой в курсе.\n"},
    {"q7",
     "Использование: q7 s_ | q7 cl\n"
     "Демонстрация промотирования электронов: s_ — сера, cl — хлор.\n"},
};

const char* const optionsText =
    "\n"
    "  --help     показать эту справку и выйти\n"
    "  --version  показать версию и выйти\n";

void printUsage(std::string_view program) {
  for (const Usage& usage : usages)
    if (usage.program == program) std::fputs(usage.text, stdout);
  std::fputs(optionsText, stdout);
}

}  // namespace

bool answerStandardOptions(int argc, char* argv[], const char* program, const std::string& versionDetails) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      printUsage(program);
      return true;
    }
    if (argument == "--version") {
      std::printf("%s (Вельмора) %s\n", program, ULIX_VERSION);
      if (!versionDetails.empty()) std::printf("%s\n", versionDetails.c_str());
      return true;
    }
  }
  return false;
}

}  // namespace platform
