#include "sorvel/windows/sorvel_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>

#include "sorvel/windows/controls.h"

namespace sorvel {

const QColor SorvelForm::StaleColour(0x90, 0x90, 0x90);

SorvelForm::SorvelForm(prompts::UserPrompts& prompts, const QString& title, int widthTwips,
                       int heightTwips, QWidget* parent)
    : QWidget(parent), prompts_(prompts) {
    setObjectName(title);
    setWindowTitle(title);
    setFont(interfaceFont());
    const TwipScale scale(*this);
    resize(scale.x(widthTwips), scale.y(heightTwips));
    client_ = new QWidget(this);
}

void SorvelForm::addMenu(FigureCommands figure) {
    menu = addFormMenu(*this, *client_, figure);
    addStaleNoticeLine();
    menu.report->setEnabled(false);
    menu.exportReport->setEnabled(false);
    if (menu.zoneFigure) menu.zoneFigure->setEnabled(false);
    if (menu.exportFigure) menu.exportFigure->setEnabled(false);
    connect(menu.exit, &QAction::triggered, this, &SorvelForm::programEndRequested);
}

// Under the client area, which keeps its size: the window grows by the line's height.
void SorvelForm::addStaleNoticeLine() {
    staleNotice_ = new QLabel(this);
    staleNotice_->setObjectName(QStringLiteral("staleNotice"));
    staleNotice_->setTextFormat(Qt::PlainText);
    staleNotice_->setContentsMargins(6, 0, 6, 0);
    const int lineHeight = staleNotice_->fontMetrics().height() + 6;
    staleNotice_->setFixedHeight(lineHeight);
    // The window keeps its width whatever the line says; the tooltip says the rest.
    staleNotice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout()->addWidget(staleNotice_);
    const QSize above = size();
    staleNotice_->setGeometry(0, above.height(), above.width(), lineHeight);
    resize(above.width(), above.height() + lineHeight);
}

void SorvelForm::showStaleNotice(const Freshness& freshness) {
    const std::string_view notice = sorvel::staleNotice(freshness);
    staleNotice_->setText(QString::fromUtf8(notice.data(), static_cast<qsizetype>(notice.size())));
    staleNotice_->setToolTip(QString::fromStdString(staleDetail(freshness)));
    // Told apart by its words as well as by its colour.
    staleNotice_->setStyleSheet(
        freshness.stale() ? QStringLiteral("QLabel { background: #ffe7a0; color: #5a3000; "
                                           "font-weight: bold; }")
                          : QString());
}

void SorvelForm::showAsStale(QWidget& result, bool stale) {
    if (!stale) {
        result.setPalette(QPalette());
        return;
    }
    QPalette greyed;
    greyed.setColor(QPalette::WindowText, StaleColour);
    greyed.setColor(QPalette::Text, StaleColour);
    result.setPalette(greyed);
}

// The program ends, or not, as the user answers; the window stays until then.
void SorvelForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit programEndRequested();
}

}  // namespace sorvel
