// Labels and text boxes. A text box's text and selection belong to the
// model: every key goes to the form (so KeyPress filters and MaxLength act
// there) and comes back as a Text or Selection change; a caret placed or a
// selection made with the mouse becomes the model's SelStart and SelLength.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextCursor>

#include "gui/control_view.h"
#include "gui/form_window.h"
#include "gui/qt_convert.h"
#include "ui/colors.h"
#include "ui/controls/label.h"
#include "ui/controls/text_box.h"

namespace kenvar::gui {
namespace {

// "&Next" shows "Next"; "&&" shows "&".
QString WithoutMnemonic(const std::string& caption) {
  QString text = ToQString(caption);
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown.append(text[i]);
  }
  return shown;
}

Qt::Alignment AlignmentOf(int alignment) {
  switch (alignment) {
    case ui::alignment::kRight:
      return Qt::AlignRight;
    case ui::alignment::kCenter:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

// A locked box takes no keys, and looks it: read-only, and on the default
// edit colour its area is the window's, as the platform draws a read-only
// field (a colour the form chose stays).
template <class Edit>
void ShowLocked(Edit& edit, const ui::TextBox& model) {
  edit.setReadOnly(model.Locked());
  if (model.BackColor() != ui::colors::kWindowBackground) return;
  QPalette palette = edit.palette();
  const QPalette standard = QApplication::palette(&edit);
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base,
                     standard.color(group, model.Locked() ? QPalette::Window : QPalette::Base));
  }
  edit.setPalette(palette);
}

bool ChangesLockedLook(std::string_view property) {
  return property.empty() || property == "Locked" || property == "BackColor" ||
         property == "ForeColor";
}

class LabelView : public ControlView {
 public:
  LabelView(ui::Label& model, FormWindow& window) : ControlView(model, window), model_(model) {
    label_ = new QLabel(&window);
    label_->setTextFormat(Qt::PlainText);
    Adopt(label_);
    TakeClicks(label_, false);
  }

 private:
  void SyncOwn(std::string_view property) override {
    if (Is(property, "Caption")) label_->setText(WithoutMnemonic(model_.Caption()));
    // A label of fixed size breaks its caption into lines at spaces; one
    // that sizes itself keeps the lines it is given unless WordWrap is on.
    if (Is(property, "WordWrap") || Is(property, "AutoSize")) {
      label_->setWordWrap(model_.WordWrap() || !model_.AutoSize());
    }
    if (Is(property, "Alignment"))
      label_->setAlignment(AlignmentOf(model_.Alignment()) | Qt::AlignTop);
    if (Is(property, "BorderStyle")) {
      label_->setFrameStyle(model_.BorderStyle() != 0 ? QFrame::Panel | QFrame::Sunken
                                                      : QFrame::NoFrame);
    }
    if (Is(property, "BackStyle")) label_->setAutoFillBackground(model_.BackStyle() != 0);
  }

  ui::Label& model_;
  QLabel* label_;
};

// A single-line box: QLineEdit.
class TextBoxView : public ControlView {
 public:
  TextBoxView(ui::TextBox& model, FormWindow& window) : ControlView(model, window), model_(model) {
    edit_ = new QLineEdit(&window);
    edit_->setFocusPolicy(Qt::StrongFocus);
    edit_->setFrame(true);
    QObject::connect(edit_, &QLineEdit::selectionChanged, edit_, [this] { TakeSelection(); });
    QObject::connect(edit_, &QLineEdit::cursorPositionChanged, edit_, [this] { TakeSelection(); });
    Adopt(edit_);
    TakeClicks(edit_, true);
  }

 private:
  void SyncOwn(std::string_view property) override {
    if (Is(property, "Text") || Is(property, "Enabled") || Is(property, "Geometry") ||
        Is(property, "Font")) {
      SyncText();
    }
    if (Is(property, "Text") || Is(property, "Selection")) SyncSelection();
    if (ChangesLockedLook(property)) ShowLocked(*edit_, model_);
    if (Is(property, "PasswordChar")) {
      edit_->setEchoMode(model_.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
    }
    if (Is(property, "Alignment")) {
      edit_->setAlignment(AlignmentOf(model_.Alignment()) | Qt::AlignVCenter);
    }
  }

  // A disabled box (a path the page fills in) shows its whole text, elided
  // in the middle when it is longer than the box.
  void SyncText() {
    QString text = ToQString(model_.Text());
    if (!model_.Enabled()) {
      const int room = edit_->contentsRect().width() -
                       2 * edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
      text = edit_->fontMetrics().elidedText(text, Qt::ElideMiddle, std::max(room, 0));
    }
    if (edit_->text() != text) edit_->setText(text);
  }

  void SyncSelection() {
    if (!model_.Enabled()) return;
    const std::string& text = model_.Text();
    const int start = Utf16Offset(text, model_.SelStart());
    const int end = Utf16Offset(text, model_.SelStart() + model_.SelLength());
    if (end > start) {
      edit_->setSelection(start, end - start);
    } else {
      edit_->setCursorPosition(start);
    }
  }

  bool TakeShortcut(int qt_key, Qt::KeyboardModifiers modifiers) override {
    if (qt_key != Qt::Key_A || modifiers != Qt::ControlModifier) return false;
    Act([this] {
      model_.SetSelStart(0);
      model_.SetSelLength(static_cast<int>(model_.Text().size()));
    });
    return true;
  }

  // The operator placed the caret or selected with the mouse.
  void TakeSelection() {
    if (Syncing()) return;
    const QString text = edit_->text();
    const int start = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    const int length = edit_->hasSelectedText() ? edit_->selectedText().size() : 0;
    const int byte_start = Utf8Offset(text, start);
    const int byte_length = Utf8Offset(text, start + length) - byte_start;
    if (byte_start == model_.SelStart() && byte_length == model_.SelLength()) return;
    Act([this, byte_start, byte_length] {
      model_.SetSelStart(byte_start);
      model_.SetSelLength(byte_length);
    });
  }

  ui::TextBox& model_;
  QLineEdit* edit_;
};

// A multi-line box shows the model's text; editing still goes through keys.
class MultiLineTextView : public ControlView {
 public:
  MultiLineTextView(ui::TextBox& model, FormWindow& window)
      : ControlView(model, window), model_(model) {
    edit_ = new QPlainTextEdit(&window);
    edit_->setFocusPolicy(Qt::StrongFocus);
    Adopt(edit_);
    TakeClicks(edit_->viewport(), true);
  }

 private:
  void SyncOwn(std::string_view property) override {
    if (Is(property, "Text")) {
      QString text = ToQString(model_.Text());
      text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      if (edit_->toPlainText() != text) edit_->setPlainText(text);
    }
    if (Is(property, "Text") || Is(property, "Selection")) {
      QTextCursor cursor = edit_->textCursor();
      cursor.setPosition(Utf16Offset(model_.Text(), model_.SelStart()));
      edit_->setTextCursor(cursor);
    }
    if (ChangesLockedLook(property)) ShowLocked(*edit_, model_);
  }

  ui::TextBox& model_;
  QPlainTextEdit* edit_;
};

}  // namespace

std::unique_ptr<ControlView> MakeView(ui::Label& model, FormWindow& window) {
  return std::make_unique<LabelView>(model, window);
}

std::unique_ptr<ControlView> MakeView(ui::TextBox& model, FormWindow& window) {
  if (model.MultiLine()) return std::make_unique<MultiLineTextView>(model, window);
  return std::make_unique<TextBoxView>(model, window);
}

}  // namespace kenvar::gui
