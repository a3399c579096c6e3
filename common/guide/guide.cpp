#include "common/guide/guide.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include "common/guide/guide_section.h"
#include "common/guide/guide_window.h"

namespace guide {

Guide::Guide(QString home, QObject* parent) : QObject(parent), home_(std::move(home)) {
    qApp->installEventFilter(this);
}

Guide::~Guide() {
    if (qApp) qApp->removeEventFilter(this);
}

void Guide::attach(QAction* action, QWidget* window) {
    connect(action, &QAction::triggered, this, [this, window] {
        const QWidget* focus = window->focusWidget();
        openFor(focus ? focus : window);
    });
}

void Guide::openFor(const QWidget* widget) {
    const QString section = sectionFor(widget);
    openSection(section.isEmpty() ? home_ : section);
}

void Guide::openSection(const QString& section) {
    QUrl url = pages_.sectionUrl(section);
    if (url.isEmpty()) url = pages_.sectionUrl(home_);
    if (url.isEmpty()) url = Pages::url(QString::fromLatin1(Pages::ContentsPage));
    openUrl(url);
}

void Guide::openUrl(const QUrl& url) {
    if (!window_) window_ = std::make_unique<GuideWindow>(pages_);
    window_->showUrl(url);
    showWindow();
}

// A window behind a modal dialog takes no input: over a dialog the guide is modal itself, to
// be read and closed (Escape) before the dialog goes on; otherwise it stands beside the windows.
void Guide::showWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    const bool overDialog = modal && modal != window_.get();
    const Qt::WindowModality wanted = overDialog ? Qt::ApplicationModal : Qt::NonModal;
    if (window_->windowModality() != wanted) {
        window_->hide();
        window_->setWindowModality(wanted);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// F1 is taken before any shortcut or widget sees it, so that it means the same in every window,
// in a grid's cell editor as well as on a button.
bool Guide::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    const auto* widget = qobject_cast<const QWidget*>(watched);
    openFor(widget ? widget : QApplication::focusWidget());
    return true;
}

}  // namespace guide
