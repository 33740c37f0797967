#include <gtest/gtest.h>

#include <QtGlobal>
#include <cstdlib>

#include "platform/window/ApplicationSetup.h"

namespace {

// Qt says so when a thread of its own cannot start; the work given to it would never be done,
// so the program ends with one line instead of waiting for it.
TEST(ApplicationSetupDeathTest, AThreadThatCannotStartEndsTheProgramWithALine) {
  EXPECT_EXIT(
      {
        platform::prepareApplication("a program without needs");
        qWarning("QThread::start: Thread creation error (Resource temporarily unavailable)");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1), "не удалось запустить поток.*\\(a thread could not be started\\)");
}

}  // namespace
