#include "gui/binder.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "gui/cp1252.h"
#include "gui/guard.h"
#include "platform/runtime.h"

namespace qv::gui {

namespace {

Qt::Alignment horizontal(Align a) {
  switch (a) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

bool isList(const Control& c) { return c.kind() == ControlKind::ListBox || c.kind() == ControlKind::FileListBox; }

bool isButtonLike(const Control& c) {
  return c.kind() == ControlKind::CommandButton || c.kind() == ControlKind::OptionButton ||
         c.kind() == ControlKind::CheckBox;
}

int listIndexOf(const Control& c) {
  if (c.kind() == ControlKind::ListBox) return static_cast<const ListBox&>(c).ListIndex();
  if (c.kind() == ControlKind::FileListBox) return static_cast<const FileListBox&>(c).ListIndex();
  return -1;
}

int listCountOf(const Control& c) {
  if (c.kind() == ControlKind::ListBox) return static_cast<const ListBox&>(c).ListCount();
  if (c.kind() == ControlKind::FileListBox) return static_cast<const FileListBox&>(c).ListCount();
  return 0;
}

const std::vector<std::string>& listItemsOf(const Control& c) {
  if (c.kind() == ControlKind::FileListBox) return static_cast<const FileListBox&>(c).items();
  return static_cast<const ListBox&>(c).items();
}

// The entries of a list control as its view reads them. A folder can list ten
// thousand files: each entry becomes Qt text only when its row is drawn, and the
// view is told once when the entries change, never entry by entry.
class ListEntries : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    return fromCp1252(entries_[static_cast<std::size_t>(index.row())]);
  }
  void show(const std::vector<std::string>& entries) {
    if (entries == entries_) return;
    beginResetModel();
    entries_ = entries;
    endResetModel();
  }

 private:
  std::vector<std::string> entries_;
};

// Headless platforms warn on every raise().
void bringToFront(QWidget* w) {
  const QString platform = QGuiApplication::platformName();
  if (platform != "offscreen" && platform != "minimal") w->raise();
  w->activateWindow();
}

QFont windowFont() {
  QFont f = QApplication::font();
  f.setPointSize(8);
  return f;
}

// Complete, so that a control follows its window and never a frame it sits in.
QFont fontOf(const Styled& s) {
  QFont f = windowFont();
  if (!s.FontName().empty()) f.setFamily(fromCp1252(s.FontName()));
  if (s.FontSize() > 0) f.setPointSizeF(s.FontSize());
  f.setBold(s.FontBold());
  f.setUnderline(s.FontUnderline());
  return f;
}

QColor colour(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb)); }

// Only the roles the model sets: everything else still comes from the window.
void applyColours(QWidget* w, const Control& c) {
  const std::optional<std::uint32_t> fore = c.ForeColor();
  const std::optional<std::uint32_t> back = c.BackColor();
  if (!fore && !back) return;  // never set, and a set colour is never unset again
  QPalette p;
  if (fore) {
    // Disabled text keeps the system's grey.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
      for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(g, r, colour(*fore));
  }
  if (back) {
    for (QPalette::ColorRole r : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(r, colour(*back));
    // Labels, options and check boxes draw no background of their own.
    w->setAutoFillBackground(true);
  }
  w->setPalette(p);
}

// Windowless decoration: painted only, never the target of a click.
class ShapeWidget : public QWidget {
 public:
  explicit ShapeWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  void set(const Shape& s) {
    rounded_ = s.Type() == ShapeType::RoundedRectangle;
    border_ = colour(s.BorderColor());
    width_ = s.BorderWidth();
    fill_ = s.FillStyle() == Fill::Solid && s.FillColor() ? std::optional<QColor>(colour(*s.FillColor())) : std::nullopt;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, rounded_);
    if (width_ > 0)
      painter.setPen(QPen(border_, width_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    else
      painter.setPen(Qt::NoPen);
    painter.setBrush(fill_ ? QBrush(*fill_) : QBrush(Qt::NoBrush));
    // The border lies inside the control's box.
    const qreal half = width_ / 2.0;
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    if (rounded_) {
      const qreal radius = std::min(box.width(), box.height()) / 6.0;
      painter.drawRoundedRect(box, radius, radius);
    } else {
      painter.drawRect(box);
    }
  }

 private:
  bool rounded_ = false;
  QColor border_;
  int width_ = 1;
  std::optional<QColor> fill_;
};

// The program's own artwork, one drawing per picture name (gui/pictures), drawn
// as large as the control allows without distorting it, centred in it.
class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent) : QWidget(parent) {}
  void set(const QString& picture) {
    if (picture == picture_) return;
    picture_ = picture;
    artwork_.reset();
    if (!picture.isEmpty()) artwork_ = std::make_unique<QSvgRenderer>(QStringLiteral(":/pictures/%1.svg").arg(picture));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!artwork_ || !artwork_->isValid()) return;
    QSizeF size = artwork_->defaultSize();
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QPointF at((width() - size.width()) / 2, (height() - size.height()) / 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    artwork_->render(&painter, QRectF(at, size));
  }

 private:
  QString picture_;
  std::unique_ptr<QSvgRenderer> artwork_;
};

class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  // The widget is the line's box widened by `margin` on every side, so that a
  // thick or a flat line still has room to be drawn.
  static int margin(const Line& l) { return l.BorderWidth() / 2 + 1; }
  void set(const Line& l) {
    const int m = margin(l);
    from_ = QPoint(l.X1() - l.Left() + m, l.Y1() - l.Top() + m);
    to_ = QPoint(l.X2() - l.Left() + m, l.Y2() - l.Top() + m);
    pen_ = QPen(colour(l.BorderColor()), l.BorderWidth(), Qt::SolidLine, Qt::FlatCap);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, from_.x() != to_.x() && from_.y() != to_.y());
    painter.setPen(pen_);
    painter.drawLine(from_, to_);
  }

 private:
  QPoint from_, to_;
  QPen pen_;
};

// A caption too wide for its button goes on as many lines as it needs, broken
// between words, as the classic command button draws it; one line is Qt's own.
class WrappingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 0, -2, 0);
    if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
      QPushButton::paintEvent(event);
      return;
    }
    QPainter painter(this);
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    style()->drawItemText(&painter, room, Qt::AlignCenter | Qt::TextWordWrap, option.palette, isEnabled(), text(),
                          QPalette::ButtonText);
  }
};

// How far apart two colours stand for the eye (the WCAG contrast ratio, 1 to 21).
double contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text box shows its focus in the style's colour. On a background that colour
// hardly stands out from (the ad editors' green lines), the focused box gets a
// frame two pixels wide in a darker or lighter shade of it that does.
class TextBoxWidget : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  // Below this the style's one-pixel frame is lost on the background.
  static constexpr double kVisibleContrast = 3.0;
  static constexpr double kFrameContrast = 4.5;
  static constexpr int kFrameWidth = 2;

  std::optional<QColor> ownFocusFrame() const {
    const QColor base = palette().color(QPalette::Base);
    QColor frame = palette().color(QPalette::Highlight);
    if (contrast(frame, base) >= kVisibleContrast) return std::nullopt;
    const bool darker = base.lightnessF() >= 0.5;
    for (int step = 0; step < 20 && contrast(frame, base) < kFrameContrast; ++step)
      frame = darker ? frame.darker(115) : frame.lighter(115);
    return frame;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLineEdit::paintEvent(event);
    if (!hasFocus()) return;
    const std::optional<QColor> frame = ownFocusFrame();
    if (!frame) return;
    QPainter painter(this);
    painter.setPen(QPen(*frame, kFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const qreal half = kFrameWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
  }
};

// A focused list is framed as a focused text box is: the style marks no more than
// the current row, and nothing once that row is scrolled out of sight.
class ListWidget : public QListView {
 public:
  using QListView::QListView;

  // Rows wholly in sight.
  int visibleRows() const {
    if (!model() || model()->rowCount() == 0) return 1;
    const int rowHeight = std::max(1, visualRect(model()->index(0, 0)).height());
    return std::max(1, viewport()->height() / rowHeight);
  }

 protected:
  bool event(QEvent* e) override {
    const bool done = QListView::event(e);
    // The frame is the list's own; the rows are drawn on the viewport inside it.
    if (e->type() == QEvent::Paint && hasFocus()) {
      QPainter painter(this);
      QStyleOptionFrame option;
      option.initFrom(this);
      option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
      option.lineWidth = frameWidth();
      style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
    }
    return done;
  }
  void focusInEvent(QFocusEvent* e) override {
    QListView::focusInEvent(e);
    update();
  }
  void focusOutEvent(QFocusEvent* e) override {
    QListView::focusOutEvent(e);
    update();
  }
};

// Whether a widget drawn later than `w` lies over part of it.
bool covered(QWidget* w, const QWidget* ignore) {
  QRect area = w->rect();
  for (QWidget* child = w; child && !child->isWindow(); child = child->parentWidget()) {
    QWidget* parent = child->parentWidget();
    if (!parent) break;
    area = QRect(child->mapToParent(area.topLeft()), area.size()).intersected(parent->rect());
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(child) + 1; i < siblings.size(); ++i) {
      auto* above = qobject_cast<QWidget*>(siblings[i]);
      if (above && above != ignore && !above->isWindow() && above->isVisible() && above->geometry().intersects(area))
        return true;
    }
  }
  return false;
}

}  // namespace

// The focus frame of a focused control that other controls lie over (a time box
// under its "OFF" box is still a stop): drawn on top of them, where the control is.
class FocusMark : public QWidget {
 public:
  explicit FocusMark(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }
  void mark(QWidget* control, bool box) {
    box_ = box;
    setGeometry(QRect(control->mapTo(parentWidget(), QPoint(0, 0)), control->size()));
    raise();
    show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (box_) {
      QStyleOptionFrame option;
      option.initFrom(this);
      option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange | QStyle::State_Enabled;
      option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
      style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
    } else {
      QStyleOptionFocusRect option;
      option.initFrom(this);
      option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
  }

 private:
  bool box_ = false;
};

// ------------------------------------------------------------------ FormWidget

FormWidget::FormWidget(Binder& binder, Form& form) : QWidget(nullptr), binder_(binder), form_(&form) {
  setObjectName(QString::fromStdString(form.name()));
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(windowFont());
  setFocusPolicy(Qt::NoFocus);
}

void FormWidget::closeEvent(QCloseEvent* event) {
  // The model decides: QueryUnload may refuse, and an unload hides this widget.
  event->ignore();
  binder_.userClosed(*form_);
}

// ------------------------------------------------------------------ Binder

Binder::Binder() { qApp->installEventFilter(this); }

Binder::~Binder() {
  if (qApp) qApp->removeEventFilter(this);
  clear();
}

void Binder::clear() {
  for (auto& [form, fv] : forms_) destroy(fv, true);
  forms_.clear();
  controlOfWidget_.clear();
  formOfWidget_.clear();
  lastActivated_ = nullptr;
  pressed_ = {};
  focusClick_ = nullptr;
}

Binder::FormView* Binder::viewOf(const Form* form) {
  auto it = forms_.find(const_cast<Form*>(form));
  return it == forms_.end() ? nullptr : &it->second;
}

Binder::ControlView* Binder::viewOf(const Control* control) {
  FormView* fv = viewOf(&control->form());
  if (!fv) return nullptr;
  auto it = fv->controls.find(const_cast<Control*>(control));
  if (it == fv->controls.end() || it->second.life.expired()) return nullptr;
  return &it->second;
}

bool Binder::alive(const Control* control) {
  // Checked through the map first: the control may already be freed.
  for (auto& [form, fv] : forms_) {
    auto it = fv.controls.find(const_cast<Control*>(control));
    if (it != fv.controls.end()) return !it->second.life.expired();
  }
  return false;
}

QWidget* Binder::widget(const Form& form) const {
  auto it = forms_.find(const_cast<Form*>(&form));
  return it == forms_.end() ? nullptr : it->second.widget.data();
}

QWidget* Binder::widget(const Control& control) const {
  auto it = forms_.find(&control.form());
  if (it == forms_.end()) return nullptr;
  auto c = it->second.controls.find(const_cast<Control*>(&control));
  return c == it->second.controls.end() ? nullptr : c->second.widget.data();
}

QWidget* Binder::dialogParent() const {
  Form* active = Runtime::get().started() ? Runtime::get().activeForm() : nullptr;
  QWidget* w = active ? widget(*active) : nullptr;
  return w && w->isVisible() ? w : nullptr;
}

// ------------------------------------------------------------------ model -> widgets

void Binder::formLoaded(Form& form) {
  if (viewOf(&form)) return;
  FormView& fv = forms_[&form];
  fv.form = &form;
  fv.widget = new FormWidget(*this, form);
  formOfWidget_[fv.widget] = &form;
  for (Control* c : form.controls()) ensure(fv, *c);
  applyForm(fv);
}

void Binder::formUnloaded(Form& form) {
  FormView* fv = viewOf(&form);
  if (!fv) return;
  if (lastActivated_ == &form) lastActivated_ = nullptr;
  if (pressed_.control && &pressed_.control->form() == &form) pressed_ = {};
  destroy(*fv, false);
  forms_.erase(&form);
}

void Binder::destroy(FormView& fv, bool now) {
  for (auto& [c, cv] : fv.controls)
    if (cv.widget) controlOfWidget_.erase(cv.widget.data());
  if (!fv.widget) return;
  formOfWidget_.erase(fv.widget.data());
  fv.widget->hide();
  // An unload may come from inside this window's own event handling.
  if (now)
    delete fv.widget.data();
  else
    fv.widget->deleteLater();
}

void Binder::formChanged(Form& form) {
  if (form.unloaded()) return;
  FormView* fv = viewOf(&form);
  if (!fv) return;
  // Controls made at run time become known on their first change or here.
  for (Control* c : form.controls())
    if (!fv->controls.count(c)) ensure(*fv, *c);
  applyForm(*fv);
  placeFocusMark();
}

void Binder::controlChanged(Control& control) {
  if (control.form().unloaded()) return;
  FormView* fv = viewOf(&control.form());
  if (!fv) return;
  const bool known = fv->controls.count(&control) > 0;
  ControlView& cv = ensure(*fv, control);
  if (!known) return;  // ensure() applied it already
  QWidget* before = cv.widget ? cv.widget->parentWidget() : nullptr;
  apply(*fv, cv);
  if (cv.widget && cv.widget->parentWidget() != before) restack(*fv);
  placeFocusMark();
}

void Binder::focusChanged(Control*) { syncFocus(); }

Binder::ControlView& Binder::ensure(FormView& fv, Control& c) {
  auto it = fv.controls.find(&c);
  if (it != fv.controls.end()) return it->second;
  ControlView& cv = fv.controls[&c];
  cv.control = &c;
  cv.life = c.lifeToken();
  cv.widget = makeWidget(c, parentFor(fv, c));
  if (cv.widget) controlOfWidget_[cv.widget.data()] = &c;
  apply(fv, cv);
  if (cv.widget) restack(fv);
  return cv;
}

QWidget* Binder::parentFor(FormView& fv, Control& c) {
  Control* container = c.container();
  if (container && container->kind() == ControlKind::Frame) {
    ControlView& frame = ensure(fv, *container);
    if (frame.widget) return frame.widget;
  }
  return fv.widget;
}

QWidget* Binder::makeWidget(Control& c, QWidget* parent) {
  QWidget* w = nullptr;
  switch (c.kind()) {
    case ControlKind::TextBox: {
      auto* e = new TextBoxWidget(parent);
      e->setAcceptDrops(false);
      e->setContextMenuPolicy(Qt::NoContextMenu);
      Control* box = &c;
      // Edits and caret moves that did not come from the model.
      auto report = [this, box] { runGuarded([&] { reportEdit(box); }); };
      connect(e, &QLineEdit::textEdited, this, report);
      connect(e, &QLineEdit::selectionChanged, this, report);
      connect(e, &QLineEdit::cursorPositionChanged, this, report);
      w = e;
      break;
    }
    case ControlKind::Label: {
      auto* l = new QLabel(parent);
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      w = l;
      break;
    }
    case ControlKind::CommandButton:
      w = new WrappingButton(parent);
      break;
    case ControlKind::OptionButton: {
      auto* r = new QRadioButton(parent);
      r->setAutoExclusive(false);  // the model keeps the groups
      w = r;
      break;
    }
    case ControlKind::CheckBox: {
      auto* b = new QCheckBox(parent);
      b->setTristate(true);
      w = b;
      break;
    }
    case ControlKind::Frame:
      w = new QGroupBox(parent);
      break;
    case ControlKind::Image:
      w = new PictureWidget(parent);
      break;
    case ControlKind::ListBox:
    case ControlKind::FileListBox: {
      auto* l = new ListWidget(parent);
      l->setModel(new ListEntries(l));
      // Every entry is one line in one font: the view measures one row, not all.
      l->setUniformItemSizes(true);
      l->setSelectionMode(QAbstractItemView::SingleSelection);
      l->setEditTriggers(QAbstractItemView::NoEditTriggers);
      l->setContextMenuPolicy(Qt::NoContextMenu);
      w = l;
      break;
    }
    case ControlKind::ProgressBar: {
      auto* p = new QProgressBar(parent);
      p->setTextVisible(false);
      w = p;
      break;
    }
    case ControlKind::Shape:
      w = new ShapeWidget(parent);
      break;
    case ControlKind::Line:
      w = new LineWidget(parent);
      break;
    case ControlKind::Timer:
    case ControlKind::Comm:
      return nullptr;
  }
  w->setObjectName(QString::fromStdString(c.name()));
  w->setFocusPolicy(Qt::NoFocus);
  return w;
}

void Binder::applySelection(QLineEdit* e, const TextBox& box) {
  ++applying_;
  const int start = box.SelStart();
  const int length = box.SelLength();
  if (length > 0) {
    if (e->selectionStart() != start || e->selectedText().size() != length) e->setSelection(start, length);
  } else if (e->hasSelectedText() || e->cursorPosition() != start) {
    e->deselect();
    e->setCursorPosition(start);
  }
  --applying_;
}

void Binder::apply(FormView& fv, ControlView& cv) {
  QWidget* w = cv.widget;
  if (!w || cv.life.expired()) return;
  Control& c = *cv.control;
  ++applying_;
  QWidget* parent = parentFor(fv, c);
  if (w->parentWidget() != parent) w->setParent(parent);
  const Rect r = parent == fv.widget ? c.absoluteRect() : c.rect();
  w->setGeometry(r.left, r.top, std::max(r.width, 0), std::max(r.height, 0));
  w->setEnabled(c.Enabled());
  w->setToolTip(fromCp1252(c.ToolTipText()));
  applyFont(cv);
  applyColours(w, c);

  switch (c.kind()) {
    case ControlKind::TextBox: {
      auto& box = static_cast<TextBox&>(c);
      auto* e = static_cast<QLineEdit*>(w);
      const QString text = fromCp1252(box.Text());
      // Never shorter than the text: a code-set text is not cut by MaxLength.
      e->setMaxLength(box.MaxLength() > 0 ? std::max<int>(box.MaxLength(), static_cast<int>(text.size())) : 32767);
      if (e->text() != text) e->setText(text);
      e->setReadOnly(box.Locked());
      e->setAlignment(horizontal(box.Alignment()) | Qt::AlignVCenter);
      // The model keeps a box's selection after the focus leaves it, but a box shows
      // it only while focused (syncFocus shows it again when the focus comes back).
      if (Runtime::get().focusedControl() == &c) {
        applySelection(e, box);
      } else if (e->hasSelectedText()) {
        e->deselect();
      }
      break;
    }
    case ControlKind::Label: {
      auto& label = static_cast<Label&>(c);
      auto* l = static_cast<QLabel*>(w);
      l->setText(withLineBreaks(label.Caption()));
      l->setAlignment(horizontal(label.Alignment()) | Qt::AlignTop);
      break;
    }
    case ControlKind::CommandButton:
      static_cast<QPushButton*>(w)->setText(fromCp1252(static_cast<CommandButton&>(c).Caption()));
      break;
    case ControlKind::OptionButton: {
      auto& o = static_cast<OptionButton&>(c);
      auto* radio = static_cast<QRadioButton*>(w);
      radio->setText(fromCp1252(o.Caption()));
      radio->setChecked(o.Value());
      break;
    }
    case ControlKind::CheckBox: {
      auto& b = static_cast<CheckBox&>(c);
      auto* q = static_cast<QCheckBox*>(w);
      q->setText(fromCp1252(b.Caption()));
      q->setCheckState(b.Value() == 1 ? Qt::Checked : b.Value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
      break;
    }
    case ControlKind::Frame:
      static_cast<QGroupBox*>(w)->setTitle(fromCp1252(static_cast<Frame&>(c).Caption()));
      break;
    case ControlKind::Image:
      static_cast<PictureWidget*>(w)->set(fromCp1252(static_cast<Image&>(c).Picture()));
      break;
    case ControlKind::ListBox:
    case ControlKind::FileListBox: {
      auto* l = static_cast<QListView*>(w);
      auto* entries = static_cast<ListEntries*>(l->model());
      entries->show(listItemsOf(c));
      const int index = listIndexOf(c);
      const QModelIndex selected = index >= 0 ? entries->index(index) : QModelIndex();
      QItemSelectionModel* selection = l->selectionModel();
      if (l->currentIndex() != selected || (selected.isValid() && !selection->isSelected(selected))) {
        selection->clearSelection();
        selection->setCurrentIndex(selected, QItemSelectionModel::ClearAndSelect);
        if (selected.isValid()) l->scrollTo(selected);
      }
      break;
    }
    case ControlKind::ProgressBar: {
      auto& p = static_cast<ProgressBar&>(c);
      auto* q = static_cast<QProgressBar*>(w);
      q->setRange(p.Min(), std::max(p.Min(), p.Max()));
      q->setValue(p.Value());
      break;
    }
    case ControlKind::Shape:
      static_cast<ShapeWidget*>(w)->set(static_cast<Shape&>(c));
      break;
    case ControlKind::Line: {
      auto& line = static_cast<Line&>(c);
      const int m = LineWidget::margin(line);
      w->setGeometry(r.left - m, r.top - m, std::max(r.width, 0) + 2 * m, std::max(r.height, 0) + 2 * m);
      static_cast<LineWidget*>(w)->set(line);
      break;
    }
    case ControlKind::Timer:
    case ControlKind::Comm:
      break;
  }
  w->setVisible(c.Visible());
  --applying_;
}

void Binder::applyFont(ControlView& cv) {
  QWidget* w = cv.widget;
  if (!w || cv.life.expired()) return;
  const QFont f = fontOf(*cv.control);
  if (w->font() != f) w->setFont(f);
}

void Binder::restack(FormView& fv) {
  for (Control* c : fv.form->paintOrder()) {
    auto it = fv.controls.find(c);
    if (it != fv.controls.end() && it->second.widget) it->second.widget->raise();
  }
  if (fv.mark && fv.mark->isVisible()) fv.mark->raise();
}

void Binder::applyForm(FormView& fv) {
  FormWidget* w = fv.widget;
  if (!w) return;
  Form& f = *fv.form;
  ++applying_;
  w->setWindowTitle(fromCp1252(f.Caption()));
  // The window's font parts are its controls' defaults.
  const QFont font = fontOf(f);
  if (w->font() != font) {
    w->setFont(font);
    for (auto& [c, cv] : fv.controls) applyFont(cv);
  }
  // Its background shows through labels and frames; its ForeColor is for text
  // drawn on the window itself, which no control takes over.
  if (f.BackColor()) {
    QPalette p;
    p.setColor(QPalette::Window, colour(*f.BackColor()));
    w->setPalette(p);
  }
  w->setFixedSize(std::max(1, f.Width() - kFrameWidth), std::max(1, f.Height() - kFrameHeight));
  // Only a move by the program moves the window: the user may have dragged it since.
  const QPoint place(f.Left(), f.Top());
  if (!fv.placed || *fv.placed != place) {
    w->move(place);
    fv.placed = place;
  }
  restack(fv);
  if (f.Visible() && !w->isVisible()) {
    w->show();
  } else if (!f.Visible() && w->isVisible()) {
    w->hide();
  }
  if (!f.Visible() && lastActivated_ == &f) lastActivated_ = nullptr;
  --applying_;
  activateIfNeeded(fv);
}

void Binder::activateIfNeeded(FormView& fv) {
  Runtime& rt = Runtime::get();
  if (!rt.started() || rt.activeForm() != fv.form || lastActivated_ == fv.form) return;
  if (!fv.form->Visible() || !fv.widget) return;
  lastActivated_ = fv.form;
  bringToFront(fv.widget);
  syncFocus();
}

void Binder::reassertActive() {
  Runtime& rt = Runtime::get();
  if (!rt.started()) return;
  Form* active = rt.activeForm();
  if (!active) return;
  FormView* fv = viewOf(active);
  if (!fv || !fv->widget || !fv->widget->isVisible()) return;
  bringToFront(fv->widget);
  syncFocus();
}

void Binder::syncFocus() {
  Runtime& rt = Runtime::get();
  if (!rt.started()) return;
  Control* focus = rt.focusedControl();
  ++applying_;
  if (focus) {
    ControlView* cv = viewOf(focus);
    if (cv && cv->widget) {
      QWidget* w = cv->widget;
      // Qt draws the focus frame only after the keyboard moved the focus, and it
      // never sees the model move it: every stop is shown as a keyboard stop.
      QWidget* window = w->window();
      if (!window->testAttribute(Qt::WA_KeyboardFocusChange)) {
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        w->update();
      }
      if (window->focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
      // A line edit drops its selection when it loses the focus; the model keeps it.
      if (focus->kind() == ControlKind::TextBox) applySelection(static_cast<QLineEdit*>(w), static_cast<TextBox&>(*focus));
    }
  } else if (QWidget* current = QApplication::focusWidget()) {
    if (controlOfWidget_.count(current)) current->clearFocus();
  }
  --applying_;
  placeFocusMark();
}

void Binder::withoutFocus(const Form& form, const std::function<void()>& draw) {
  FormView* fv = viewOf(&form);
  QPointer<QWidget> window = fv ? fv->widget.data() : nullptr;
  QPointer<QWidget> focused = window ? window->focusWidget() : nullptr;
  QPointer<FocusMark> mark = fv ? fv->mark : nullptr;
  if (!focused && !(mark && mark->isVisible())) {
    draw();
    return;
  }
  // Qt's focus only mirrors the model's: taking it away and back tells the model nothing.
  struct Restore {
    Binder& binder;
    QPointer<QWidget>& window;
    QPointer<QWidget>& focused;
    ~Restore() {
      // A window printed while another holds the model's focus keeps its own focus child.
      if (focused && window && !window->focusWidget()) focused->setFocus(Qt::OtherFocusReason);
      --binder.applying_;
      runGuarded([&] { binder.syncFocus(); });
    }
  } restore{*this, window, focused};
  ++applying_;
  if (focused) focused->clearFocus();
  if (mark) mark->hide();
  draw();
}

void Binder::placeFocusMark() {
  Runtime& rt = Runtime::get();
  Control* focus = rt.started() ? rt.focusedControl() : nullptr;
  ControlView* cv = focus ? viewOf(focus) : nullptr;
  QWidget* w = cv ? cv->widget.data() : nullptr;
  for (auto& [form, fv] : forms_) {
    if (!fv.widget) continue;
    const bool here = w && form == &focus->form() && w->isVisible();
    if (here && covered(w, fv.mark)) {
      if (!fv.mark) fv.mark = new FocusMark(fv.widget);
      fv.mark->mark(w, focus->kind() == ControlKind::TextBox || isList(*focus));
    } else if (fv.mark && fv.mark->isVisible()) {
      fv.mark->hide();
    }
  }
}

// ------------------------------------------------------------------ widgets -> model

void Binder::userClosed(Form& form) {
  runGuarded([&] {
    Runtime& rt = Runtime::get();
    if (!rt.started() || rt.inputBlocked() || !viewOf(&form)) return;
    rt.userClose(form);
  });
  runGuarded([&] { syncFocus(); });
}

Binder::Located Binder::locate(QWidget* w) {
  Located at;
  for (QWidget* p = w; p; p = p->parentWidget()) {
    if (!at.control) {
      auto c = controlOfWidget_.find(p);
      if (c != controlOfWidget_.end()) {
        at.control = c->second;
        at.controlWidget = p;
      }
    }
    auto f = formOfWidget_.find(p);
    if (f != formOfWidget_.end()) {
      at.view = viewOf(f->second);
      break;
    }
    if (p->isWindow()) break;
  }
  if (!at.view) at.control = nullptr;
  if (at.control && !viewOf(at.control)) at.control = nullptr;
  return at;
}

bool Binder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // A line edit drags its selection from where it saw the press; it never saw
    // this one, and the model's selection stands until the button comes up.
    if (!focusClick_ || watched != focusClick_.data()) return false;
    if (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) return true;
    focusClick_ = nullptr;
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
      break;
    default:
      return false;
  }
  if (forwarding_ || !watched->isWidgetType()) return false;
  // Whatever became of the last click's release, a new press starts afresh.
  if (event->type() == QEvent::MouseButtonPress) focusClick_ = nullptr;
  auto* w = static_cast<QWidget*>(watched);
  Located at = locate(w);
  if (!at.view) return false;

  bool handled = true;
  runGuarded([&] {
    Runtime& rt = Runtime::get();
    if (!rt.started()) return;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        handled = mouse(w, static_cast<QMouseEvent*>(event), at);
        break;
      case QEvent::KeyPress:
        handled = key(static_cast<QKeyEvent*>(event), at);
        break;
      case QEvent::Shortcut:
        // A mnemonic ("&Save") clicks its button, as the classic windows do.
        if (at.control && isButtonLike(*at.control) && !rt.inputBlocked()) rt.userClick(*at.control);
        break;
      default:
        break;  // key releases and context menus: nothing for the model
    }
  });
  runGuarded([&] { syncFocus(); });
  return handled;
}

bool Binder::mouse(QWidget* receiver, QMouseEvent* e, const Located& at) {
  Runtime& rt = Runtime::get();
  if (e->button() != Qt::LeftButton) return true;
  Form& form = *at.view->form;
  Control* c = at.control;
  const QEvent::Type type = e->type();
  if (rt.inputBlocked()) return true;

  if (!c) {
    if (type == QEvent::MouseButtonPress && rt.activeForm() != &form) rt.userActivate(form);
    return true;
  }

  if (c->kind() == ControlKind::TextBox) {
    const bool focused = rt.focusedControl() == c;
    if (type == QEvent::MouseButtonPress) {
      // The first click only moves the focus, and GotFocus may have chosen what
      // is selected; clicks inside the focused box place the caret.
      if (focused) return false;
      rt.userClick(*c);
      if (alive(c) && rt.focusedControl() == c) focusClick_ = at.controlWidget;
      return true;
    }
    if (type == QEvent::MouseButtonDblClick) {
      if (!focused) return true;
      forwarding_ = true;
      QCoreApplication::sendEvent(receiver, e);
      forwarding_ = false;
      reportEdit(c);
      if (alive(c)) rt.userDblClickEvent(*c);
      return true;
    }
    // Release.
    const bool focusing = focusClick_ && focusClick_.data() == at.controlWidget;
    focusClick_ = nullptr;
    return focusing || !focused;
  }

  if (isList(*c)) {
    auto* list = static_cast<QListView*>(at.controlWidget);
    if (receiver != list->viewport()) {
      // Scroll bars scroll by themselves; the frame only takes the focus.
      if (receiver == list && type == QEvent::MouseButtonPress) rt.userFocus(*c);
      return receiver == list;
    }
    const int index = list->indexAt(e->position().toPoint()).row();
    if (type == QEvent::MouseButtonPress) {
      if (index >= 0)
        rt.userListClick(*c, index);
      else
        rt.userFocus(*c);
    } else if (type == QEvent::MouseButtonDblClick && index >= 0) {
      rt.userListDblClick(*c, index);
    }
    return true;
  }

  // Buttons, options, check boxes, labels, images, frames: a click lands on release.
  auto* button = qobject_cast<QAbstractButton*>(at.controlWidget);
  if (type == QEvent::MouseButtonPress || (type == QEvent::MouseButtonDblClick && isButtonLike(*c))) {
    pressed_ = {c, c->lifeToken()};
    if (button) button->setDown(true);
    return true;
  }
  if (type == QEvent::MouseButtonDblClick) {
    rt.userDblClickEvent(*c);
    return true;
  }
  // Release.
  const bool mine = pressed_.control == c && !pressed_.life.expired();
  pressed_ = {};
  if (button) button->setDown(false);
  if (!mine) return true;
  const QPoint inWidget = at.controlWidget->mapFrom(receiver, e->position().toPoint());
  if (at.controlWidget->rect().contains(inWidget)) rt.userClick(*c);
  return true;
}


QLineEdit* Binder::lineEditOf(Control* c) {
  if (!c || c->kind() != ControlKind::TextBox) return nullptr;
  ControlView* cv = viewOf(c);
  return cv ? static_cast<QLineEdit*>(cv->widget.data()) : nullptr;
}

void Binder::syncSelectionToModel(TextBox& box) {
  QLineEdit* e = lineEditOf(&box);
  if (!e) return;
  int start = e->cursorPosition();
  int length = 0;
  if (e->hasSelectedText()) {
    start = e->selectionStart();
    length = static_cast<int>(e->selectedText().size());
  }
  if (start != box.SelStart() || length != box.SelLength()) Runtime::get().userSelect(box, start, length);
}

void Binder::reportEdit(Control* c) {
  if (applying_ > 0 || forwarding_) return;
  Runtime& rt = Runtime::get();
  if (!rt.started() || !alive(c) || rt.focusedControl() != c) return;
  auto& box = static_cast<TextBox&>(*c);
  QLineEdit* e = lineEditOf(c);
  if (!e) return;
  if (e->text() != fromCp1252(box.Text())) {
    const std::string bytes = toCp1252(e->text());
    const int caret = std::min(e->cursorPosition(), static_cast<int>(bytes.size()));
    rt.userEditText(box, bytes, caret);
    if (!alive(c)) return;
    // The model may have refused part of it (a locked box, unrepresentable characters).
    ControlView* cv = viewOf(c);
    if (cv) apply(*viewOf(&c->form()), *cv);
    return;
  }
  syncSelectionToModel(box);
}

bool Binder::key(QKeyEvent* e, const Located& at) {
  Runtime& rt = Runtime::get();
  if (rt.inputBlocked()) return true;
  Form& form = *at.view->form;
  if (rt.activeForm() != &form) {
    // Typing into a window the model does not hold active: the user went there.
    rt.userActivate(form);
    if (!viewOf(&form) || rt.inputBlocked()) return true;
  }
  const int k = e->key();
  const Qt::KeyboardModifiers mods = e->modifiers();
  const bool ctrl = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);

  if (k == Qt::Key_Backtab || (k == Qt::Key_Tab && !ctrl)) {
    rt.userTab(k == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
    showCurrentRow(rt.focusedControl());
    return true;
  }

  auto focusedBox = [&]() -> TextBox* {
    Control* f = rt.focusedControl();
    return f && f->kind() == ControlKind::TextBox && &f->form() == &form ? static_cast<TextBox*>(f) : nullptr;
  };
  auto sendKey = [&](int code) {
    if (TextBox* box = focusedBox()) syncSelectionToModel(*box);
    rt.userKey(code);
  };

  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    sendKey(vbKeyReturn);
    return true;
  }
  if (k == Qt::Key_Escape) {
    sendKey(vbKeyEscape);
    return true;
  }
  if (k == Qt::Key_Backspace && !ctrl) {
    sendKey(vbKeyBack);
    return true;
  }

  const QString text = e->text();
  const bool printable = !ctrl && !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F;
  if (printable) {
    for (QChar ch : text) {
      const int code = unicodeToCp1252(ch.unicode());
      if (code < 0x20 || code == 0x7F) continue;  // the code page cannot hold it: not accepted
      sendKey(code);
      if (!viewOf(&form) || rt.inputBlocked()) break;
    }
    // A list selects by what was typed; where it already stood, that row comes into sight too.
    showCurrentRow(rt.focusedControl());
    return true;
  }

  // A paste is the model's: a line edit would keep the line breaks of the clipboard
  // in the box, which is one line.
  if (e->matches(QKeySequence::Paste)) {
    if (TextBox* box = focusedBox()) {
      syncSelectionToModel(*box);
      rt.userPaste(*box, toCp1252(QGuiApplication::clipboard()->text()));
    }
    return true;
  }

  // Other editing keys (Delete, arrows, Home/End, cut and copy): the line edit does
  // them, and the model hears of the new text and selection.
  if (TextBox* box = focusedBox()) {
    QLineEdit* edit = lineEditOf(box);
    if (edit) {
      syncSelectionToModel(*box);
      forwarding_ = true;
      QCoreApplication::sendEvent(edit, e);
      forwarding_ = false;
      reportEdit(box);
    }
    return true;
  }
  Control* f = rt.focusedControl();
  if (f && isList(*f) && &f->form() == &form) moveInList(*f, k);
  return true;
}

void Binder::moveInList(Control& list, int key) {
  ControlView* cv = viewOf(&list);
  auto* view = cv ? static_cast<ListWidget*>(cv->widget.data()) : nullptr;
  const int count = listCountOf(list);
  if (!view || count == 0) return;
  const int current = listIndexOf(list);
  // A page keeps the row it leaves in sight, as desktop lists do.
  const int page = std::max(1, view->visibleRows() - 1);
  int target = current;
  switch (key) {
    case Qt::Key_Up: target = current - 1; break;
    case Qt::Key_Down: target = current + 1; break;
    case Qt::Key_PageUp: target = current - page; break;
    case Qt::Key_PageDown: target = current + page; break;
    // With Ctrl or without: a list has no other start or end to go to.
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = count - 1; break;
    default: return;
  }
  target = std::clamp(target, 0, count - 1);
  std::weak_ptr<int> life = list.lifeToken();
  if (target != current) Runtime::get().userListClick(list, target);
  if (!life.expired()) showCurrentRow(&list);
}

void Binder::showCurrentRow(Control* c) {
  if (!c || !alive(c) || !isList(*c)) return;
  ControlView* cv = viewOf(c);
  auto* view = cv ? static_cast<QListView*>(cv->widget.data()) : nullptr;
  if (view && view->currentIndex().isValid()) view->scrollTo(view->currentIndex());
}

}  // namespace qv::gui
