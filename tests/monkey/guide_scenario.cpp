/*
 * Puts the help window under the random walk. Each restart builds a new guide and opens one of its
 * sections, and home() hands out its window for as long as it is visible. Once the window is
 * closed home() gives nullptr, which makes the walk call restart() again. After a step, check()
 * compares what the browser and the find bar show with the guide's own list of pages. The methods
 * share `guide_`, which is empty before the first restart and after tearDown().
 */
#include "tests/monkey/guide_scenario.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>

#include "common/guide/guide.h"
#include "common/guide/guide_browser.h"
#include "common/guide/guide_pages.h"
#include "common/guide/guide_window.h"

namespace monkey {

namespace {

class GuideScenario : public Scenario {
  public:
    QString name() const override { return QStringLiteral("guide"); }

    void restart(Random& random) override {
        // The new guide is built before the assignment destroys the old one, so the two exist
        // together for a moment.
        guide_ = std::make_unique<guide::Guide>(QStringLiteral("contents"));
        const QStringList sections = guide_->pages().sections().keys();
        // Needs at least one section, as below(0) has no range to draw from.
        guide_->openSection(sections.at(random.below(static_cast<int>(sections.size()))));
    }

    QWidget* home(Random&) override {
        guide::GuideWindow* window = guide_ ? guide_->window() : nullptr;
        return window && window->isVisible() ? window : nullptr;
    }

    QString check() override {
        const guide::GuideWindow* window = guide_ ? guide_->window() : nullptr;
        // A closed window is no fault: home() will ask for a restart at the next step.
        if (!window || !window->isVisible()) return {};
        const QUrl shown = window->currentUrl();
        if (!guide_->pages().files().contains(guide::Pages::fileOf(shown)))
            return QStringLiteral("the guide shows %1, which is none of its pages")
                .arg(shown.toString());
        const QString text = window->browser->document()->toPlainText();
        if (text.trimmed().isEmpty())
            return QStringLiteral("the page %1 is empty").arg(shown.toString());
        // The text is taken as displayed, so a marker found here was not read as markup.
        if (text.contains(QStringLiteral("<!--")) || text.contains(QStringLiteral("<a id=")))
            return QStringLiteral("a marker shows on the page %1").arg(shown.toString());
        const QString status = window->findStatus->text();
        // The find takes a no-break space for a space.
        const QString found =
            window->browser->textCursor().selectedText().replace(QChar::Nbsp, u' ');
        const QString sought = window->findBox->text().replace(QChar::Nbsp, u' ');
        // Case is ignored, so «свалка» in the box may mark «Свалка». Any other status is not
        // compared with the selection.
        if (status.startsWith(QStringLiteral("Найдено")) &&
            found.compare(sought, Qt::CaseInsensitive) != 0)
            return QStringLiteral(
                       "the find bar says «%1» but «%2» is marked, looking for «%3» on %4")
                .arg(status, found, sought, shown.toString());
        return {};
    }

    void tearDown() override { guide_.reset(); }

    // The page as its raw text, markers and all, as a browser that skipped the guide's own
    // loading would show it.
    void sabotage() override {
        if (!guide_) return;
        guide::GuideWindow* window = guide_->window();
        window->show();
        window->browser->setPlainText(guide_->pages().text(QStringLiteral("index.md")));
    }

  private:
    std::unique_ptr<guide::Guide> guide_;
};

}  // namespace

std::unique_ptr<Scenario> guideScenario() { return std::make_unique<GuideScenario>(); }

}  // namespace monkey
