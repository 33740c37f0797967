#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <cstdlib>

#include "platform/window/MessageBox.h"

namespace {

// Reading the buttons' letters needs no real X server.
QApplication& application() {
  static int argc = 1;
  static char name[] = "message_box_test";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication instance(argc, argv);
  return instance;
}

struct Case {
  skin::MessageButtons buttons;
  std::vector<std::pair<QMessageBox::StandardButton, QString>> letters;
};

TEST(MessageBox, StandardButtonsReadInRussianAndTheProgramsTextStays) {
  application();
  const Case cases[] = {
      {skin::MessageButtons::Ok, {{QMessageBox::Ok, "ОК"}}},
      {skin::MessageButtons::OkCancel, {{QMessageBox::Ok, "ОК"}, {QMessageBox::Cancel, "Отмена"}}},
  };
  for (const Case& c : cases) {
    const skin::MessageRequest request{"Вставьте в CD-ROM диск \"Вельмора\" и нажмите OK", "Вставьте диск.", c.buttons,
                                       skin::MessageIcon::None};
    platform::MessageBox box(request, nullptr);
    EXPECT_EQ(box.buttons().size(), static_cast<qsizetype>(c.letters.size()));
    for (const auto& [which, text] : c.letters) {
      ASSERT_NE(box.button(which), nullptr);
      EXPECT_EQ(box.button(which)->text(), text);
    }
    EXPECT_EQ(box.text(), QString::fromUtf8("Вставьте в CD-ROM диск \"Вельмора\" и нажмите OK"));
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Вставьте диск."));
  }
}

}  // namespace
