// The program's windows as the keyboard and a screen reader meet them: Tab goes through each
// form's controls in the designed order, and every control has the role of its kind and a name
// in the interface language.
#include "SimPlatformWithQtForms.h"
#include "support/TestApplication.h"
#include <QAccessible>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Text.h"
#include "extras/Extras.h"
#include "extras/PreferencesDialog.h"
#include "extras/UnitDesaAudio.h"
#include "shell/Program.h"
#include "shell/UnitRessona.h"
#include "shell/Unitabout.h"
#include "speech/UnitFormEscollirSintetitzador.h"

namespace ressona::linux_ground {
namespace {

QWidget* WidgetOf(const ui::Control& control) {
  return QWidget::find(control.Owner().Handle())
      ->findChild<QWidget*>(QString::fromStdString(control.Name()));
}

QAccessible::Role RoleOf(ui::ControlKind kind) {
  switch (kind) {
    case ui::ControlKind::Label: return QAccessible::StaticText;
    case ui::ControlKind::Memo: return QAccessible::EditableText;
    case ui::ControlKind::Button: return QAccessible::PushButton;
    case ui::ControlKind::CheckBox: return QAccessible::CheckBox;
    case ui::ControlKind::ComboBox: return QAccessible::ComboBox;
    case ui::ControlKind::Bevel: return QAccessible::Grouping;
    case ui::ControlKind::Panel: return QAccessible::Grouping;
    case ui::ControlKind::Image: return QAccessible::Graphic;
    case ui::ControlKind::TrackBar: return QAccessible::Slider;
    case ui::ControlKind::ProgressBar: return QAccessible::ProgressBar;
    case ui::ControlKind::HotKeyEdit: return QAccessible::EditableText;
  }
  return QAccessible::NoRole;
}

class FormAccessibilityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  void SetUp() override {
    program.FormPrincipal = std::make_unique<TFormPrincipal>(program);
    program.AboutBox = std::make_unique<TAboutBox>(platform, program.Application);
    program.FormEscollirSintetitzador = std::make_unique<TFormEscollirSintetitzador>(
        platform, program.Application, program.Sintetitzadors, program.UPCTV);
    program.MakeExtras();
    program.extras->preferences.dialog = std::make_unique<PreferencesDialog>(program.ExtrasSeam());
  }

  // Every window in the language given.
  std::vector<ui::Form*> Forms(bool castellano) {
    if (castellano)
      program.FormPrincipal->MenuCastellanoClick();
    else
      program.FormPrincipal->MenuCatalaClick();
    Extras& extras = *program.extras;
    extras.preferences.dialog->Load(castellano);
    extras.saveAsAudio.form =
        std::make_unique<TFormDesaAudio>(program.ExtrasSeam(), extras.saveAsAudio.audio);
    return {program.FormPrincipal.get(), program.AboutBox.get(),
            program.FormEscollirSintetitzador.get(), extras.preferences.dialog.get(),
            extras.saveAsAudio.form.get()};
  }

  SimPlatformWithQtForms platform;
  Program program{platform};
};

// From the first control on, the focus chain meets the controls that take the focus in their
// TabOrder and no other control, as Tab and Shift+Tab go.
TEST_F(FormAccessibilityTest, FocusChainFollowsTheDesignedTabOrder) {
  for (ui::Form* form : Forms(false)) {
    SCOPED_TRACE(form->Name());
    std::vector<std::pair<int, std::string>> designed;
    std::vector<std::string> names;
    for (const auto& control : form->Controls()) {
      names.push_back(control->Name());
      if (control->TabOrder() >= 0) designed.emplace_back(control->TabOrder(), control->Name());
    }
    std::sort(designed.begin(), designed.end());
    ASSERT_FALSE(designed.empty());

    QWidget* first = QWidget::find(form->Handle())
                         ->findChild<QWidget*>(QString::fromStdString(designed.front().second));
    ASSERT_TRUE(first);
    std::vector<std::string> expected, met{designed.front().second};
    for (const auto& [order, name] : designed) expected.push_back(name);
    QWidget* widget = first->nextInFocusChain();
    for (int steps = 0; widget != first && steps < 1000; ++steps) {
      const std::string name = widget->objectName().toStdString();
      if ((widget->focusPolicy() & Qt::TabFocus) &&
          std::find(names.begin(), names.end(), name) != names.end())
        met.push_back(name);
      widget = widget->nextInFocusChain();
    }
    EXPECT_EQ(met, expected);
  }
}

// Names a screen reader could not do without, in both languages: the controls that show no
// caption of their own.
TEST_F(FormAccessibilityTest, ControlsWithoutACaptionAreNamedInTheInterfaceLanguage) {
  struct Expected {
    const char* form;
    const char* control;
    const char* catala;
    const char* castellano;
  };
  const Expected expected[] = {
      {"FormPrincipal", "MemoTextARessona", "Text a ressona", "Texto a leer"},
      {"FormPreferencies", "TrackBarVelocitat", "Velocitat", "Velocidad"},
      {"FormPreferencies", "TrackBarTo", "To", "Tono"},
      {"FormPreferencies", "TrackBarVolum", "Volum", "Volumen"},
      {"FormPreferencies", "HotKeyTecla1", "Llegeix tot", "Leer todo"},
      {"FormPreferencies", "HotKeyTecla6", "Pausa o continua", "Pausa o continúa"},
      {"FormDesaAudio", "ProgressBarDesa", "Progrés", "Progreso"},
      {"FormEscollirSintetitzador", "ComboBoxSintetitzadors", "Veu", "Veu"},
      {"AboutBox", "ImageOrella", "Una orella", "Una orella"},
  };
  for (bool castellano : {false, true}) {
    SCOPED_TRACE(castellano ? "castellano" : "catala");
    for (ui::Form* form : Forms(castellano))
      for (const Expected& e : expected) {
        if (form->Name() != e.form) continue;
        auto* widget = QWidget::find(form->Handle())->findChild<QWidget*>(e.control);
        ASSERT_TRUE(widget) << e.control;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_TRUE(accessible) << e.control;
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(),
                  castellano ? e.castellano : e.catala)
            << e.control;
      }
  }
}

// Every control of every window: the role of its kind, and a name that is its caption without
// the "&" marks or, with no caption shown, one given to it. Only groupings and an empty label
// go unnamed.
TEST_F(FormAccessibilityTest, EveryControlHasTheRoleOfItsKindAndAName) {
  for (bool castellano : {false, true})
    for (ui::Form* form : Forms(castellano))
      for (const auto& control : form->Controls()) {
        const std::string where = form->Name() + "." + control->Name();
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(WidgetOf(*control));
        ASSERT_TRUE(accessible) << where;
        EXPECT_EQ(accessible->role(), RoleOf(control->Kind())) << where;
        const std::string name = accessible->text(QAccessible::Name).toStdString();
        std::string caption = AnsiToUtf8(control->Caption());
        std::erase(caption, '&');
        if (!caption.empty() && control->AccessibleName().empty()) {
          EXPECT_EQ(name, caption) << where;
        }
        const bool grouping = RoleOf(control->Kind()) == QAccessible::Grouping;
        const bool emptyLabel = control->Kind() == ui::ControlKind::Label && caption.empty();
        if (!grouping && !emptyLabel) {
          EXPECT_FALSE(name.empty()) << where;
        }
      }
  for (ui::Form* form : Forms(false)) {
    QAccessibleInterface* window =
        QAccessible::queryAccessibleInterface(QWidget::find(form->Handle()));
    EXPECT_EQ(window->role(), form->GetBorder() == ui::Form::Border::Dialog ? QAccessible::Dialog
                                                                            : QAccessible::Window)
        << form->Name();
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), AnsiToUtf8(form->Caption()));
  }
}

}  // namespace
}  // namespace ressona::linux_ground
