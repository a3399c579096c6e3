/*
 * Builds the help window: a contents tree beside the page browser, navigation buttons above and a
 * find bar below. Pages are opened through the browser, whose pageShown signal comes back to
 * followPage, which brings the title, the tree and the find status in line with the page. The find
 * marks places in the browser itself, but picks the next page to open from a cached plain text of
 * each page. The browser has to exist before the navigation and find bars are built, since both
 * connect to it.
 */
#include "common/guide/guide_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/guide/guide_browser.h"
#include "common/guide/guide_pages.h"
#include "common/guide/guide_section.h"

namespace guide {

namespace {

// Holds an entry's address; an item without one reads back as an invalid URL, which the tree's
// handlers and followPage pass over.
constexpr int TargetRole = Qt::UserRole;

// Latin letters that look like Cyrillic ones. A caption may mix them in ("c учётом ветра" is
// written with a Latin "c"), and so may a text pasted from elsewhere: the find takes each for
// the other, as a reader does.
constexpr std::pair<char16_t, char16_t> LookAlikes[] = {
    {u'a', u'а'}, {u'c', u'с'}, {u'e', u'е'}, {u'o', u'о'}, {u'p', u'р'}, {u'x', u'х'},
    {u'y', u'у'}, {u'A', u'А'}, {u'B', u'В'}, {u'C', u'С'}, {u'E', u'Е'}, {u'H', u'Н'},
    {u'K', u'К'}, {u'M', u'М'}, {u'O', u'О'}, {u'P', u'Р'}, {u'T', u'Т'}, {u'X', u'Х'}};

// What the find looks for: the text whatever the letters' case, each look-alike letter as
// either, and a no-break space (the guide groups digits with it) as a space.
QString findPattern(const QString& text) {
    // A Latin "a", a space and "b" become "[aа][ \x{00A0}]b": the letter with a twin turns into a
    // set of two, the space into a set of both spaces, and "b" stays as it is.
    QString pattern;
    for (const QChar c : text) {
        if (c == u' ' || c == QChar::Nbsp) {
            pattern += QStringLiteral("[ \\x{00A0}]");
            continue;
        }
        QChar other;
        for (const auto& [latin, cyrillic] : LookAlikes) {
            if (c == QChar(latin)) other = QChar(cyrillic);
            if (c == QChar(cyrillic)) other = QChar(latin);
        }
        // Escaped one character at a time, so that a typed "." or "(" is looked for as itself and
        // not read as part of the expression.
        const QString escaped = QRegularExpression::escape(QString(c));
        pattern += other.isNull()
                       ? escaped
                       : u'[' + escaped + QRegularExpression::escape(QString(other)) + u']';
    }
    return pattern;
}

// An empty text would give an expression that matches at any place, so findAsTyped, findNext and
// findPrevious return before they search with one.
QRegularExpression findExpression(const QString& text) {
    return QRegularExpression(findPattern(text), QRegularExpression::CaseInsensitiveOption);
}

// The pattern is anchored at both ends: a marked "ab" is not the same as a sought "a", although it
// contains it.
bool sameWords(const QString& marked, const QString& sought) {
    return QRegularExpression(QRegularExpression::anchoredPattern(findPattern(sought)),
                              QRegularExpression::CaseInsensitiveOption)
        .match(marked)
        .hasMatch();
}

QString noPlaceText(const QString& text) {
    return QStringLiteral("«%1» в руководстве не найдено").arg(text);
}

}  // namespace

// The window keeps a reference to `pages`, which must outlive it; Guide declares its pages before
// its window, so the window is destroyed first.
GuideWindow::GuideWindow(const Pages& pages, QWidget* parent) : QMainWindow(parent), pages_(pages) {
    setWindowTitle(QStringLiteral("Руководство"));
    // A lookup with sectionFor that climbs from a widget in this window ends here at the latest.
    setSection(this, QStringLiteral("guide"));
    // Closing the program's last window ends it, whether or not the guide is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1040, 720);

    browser = new GuideBrowser(this);
    buildContents();
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(contents);
    splitter->addWidget(browser);
    // Index 1 is the browser, so the page takes the extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 740});

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildNavigationBar());
    layout->addWidget(splitter, 1);
    buildFindBar();
    layout->addWidget(findBar);
    setCentralWidget(central);

    // Connected after the tree and the find bar are built, because followPage walks the one and
    // writes the status of the other.
    connect(browser, &GuideBrowser::pageShown, this, &GuideWindow::followPage);
    connect(browser, &QTextBrowser::backwardAvailable, backAction, &QAction::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forwardAction, &QAction::setEnabled);
}

// A row of buttons rather than a tool bar: a tool bar too wide for the window folds its last
// buttons into a menu, and Qt 6.4 corrupts memory when that menu is used.
QWidget* GuideWindow::buildNavigationBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    const auto add = [&](const QString& caption, QStyle::StandardPixmap icon,
                         const QKeySequence& keys, const QString& tip) {
        auto* action = new QAction(style()->standardIcon(icon), caption, this);
        // A standard key turns into one sequence here, the platform's first choice, and the tip
        // below shows that same sequence.
        action->setShortcut(keys);
        action->setToolTip(tip + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
                           u')');
        addAction(action);
        auto* button = new QToolButton(bar);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        row->addWidget(button);
        return action;
    };
    backAction = add(QStringLiteral("Назад"), QStyle::SP_ArrowBack, QKeySequence::Back,
                     QStringLiteral("К предыдущей странице"));
    forwardAction = add(QStringLiteral("Вперёд"), QStyle::SP_ArrowForward, QKeySequence::Forward,
                        QStringLiteral("К следующей странице"));
    contentsAction = add(QStringLiteral("Содержание"), QStyle::SP_DirHomeIcon,
                         QKeySequence(Qt::ALT | Qt::Key_Home),
                         QStringLiteral("Список всех разделов руководства"));
    findAction = add(QStringLiteral("Найти"), QStyle::SP_FileDialogContentsView, QKeySequence::Find,
                     QStringLiteral("Найти слово в руководстве"));
    // There is no history yet; the browser's backwardAvailable and forwardAvailable signals,
    // connected in the constructor, switch these on and off from then on.
    backAction->setEnabled(false);
    forwardAction->setEnabled(false);
    connect(backAction, &QAction::triggered, browser, &QTextBrowser::backward);
    connect(forwardAction, &QAction::triggered, browser, &QTextBrowser::forward);
    connect(contentsAction, &QAction::triggered, this,
            [this] { showUrl(Pages::url(QString::fromLatin1(Pages::ContentsPage))); });
    connect(findAction, &QAction::triggered, this, &GuideWindow::startFind);

    auto* larger = new QAction(this);
    // On many keyboards "+" is typed with Shift on the "=" key, so Ctrl and "=" enlarges the text
    // too.
    larger->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(larger, &QAction::triggered, this, [this] { browser->zoomIn(1); });
    auto* smaller = new QAction(this);
    smaller->setShortcut(QKeySequence::ZoomOut);
    connect(smaller, &QAction::triggered, this, [this] { browser->zoomOut(1); });
    addActions({larger, smaller});
    row->addStretch(1);
    return bar;
}

void GuideWindow::buildContents() {
    contents = new QTreeWidget(this);
    contents->setHeaderHidden(true);
    contents->setRootIsDecorated(true);
    contents->setUniformRowHeights(true);
    QList<QTreeWidgetItem*> parents;
    for (const ContentsEntry& entry : pages_.contents()) {
        // `parents` is the chain of items above the next entry. Levels 0, 1, 1 give a heading with
        // two children: the second child cuts the chain back to the heading before it joins. A
        // level deeper than the chain is lowered to its length, so a level 3 straight after a
        // heading becomes a child of that heading, and an entry before any heading stands at the
        // top.
        const int level = std::min<int>(entry.level, static_cast<int>(parents.size()));
        parents.resize(level);
        auto* item =
            parents.isEmpty() ? new QTreeWidgetItem(contents) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdString(entry.title));
        item->setToolTip(0, item->text(0));
        // An entry without a target is a group's heading: it is set in bold, and clicking it opens
        // nothing.
        if (entry.target.empty()) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
        } else {
            item->setData(0, TargetRole, Pages::url(QString::fromStdString(entry.target)));
        }
        parents.append(item);
    }
    contents->expandAll();
    // Activation covers the keyboard, and the click handler below covers platforms where a single
    // click does not activate. Where it does, both run with the same address.
    connect(contents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QUrl target = item->data(0, TargetRole).toUrl();
        if (target.isValid()) showUrl(target);
    });
    connect(contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QUrl target = item->data(0, TargetRole).toUrl();
        if (target.isValid()) showUrl(target);
    });
}

void GuideWindow::buildFindBar() {
    findBar = new QWidget(this);
    auto* row = new QHBoxLayout(findBar);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(new QLabel(QStringLiteral("Найти:"), findBar));
    findBox = new QLineEdit(findBar);
    findBox->setClearButtonEnabled(true);
    findBox->setMinimumWidth(220);
    row->addWidget(findBox);
    const auto button = [&](const QString& caption, const QString& tip) {
        auto* b = new QToolButton(findBar);
        b->setText(caption);
        b->setToolTip(tip);
        row->addWidget(b);
        return b;
    };
    QToolButton* previous = button(QStringLiteral("Предыдущее"), QStringLiteral("Shift+Enter"));
    QToolButton* next =
        button(QStringLiteral("Следующее"), QStringLiteral("Enter: и дальше по разделам"));
    findStatus = new QLabel(findBar);
    row->addWidget(findStatus, 1);
    QToolButton* close = button(QStringLiteral("×"), QStringLiteral("Закрыть поиск (Esc)"));
    findBar->hide();

    // textEdited is not sent when code sets the text, so a search starts from the user's edits.
    connect(findBox, &QLineEdit::textEdited, this, [this] { findAsTyped(); });
    // What the find bar says is about the place it marked; a click elsewhere in the page ends it.
    connect(browser, &QTextEdit::selectionChanged, this, [this] {
        // The find's own marks raise this signal too; a mark that matches the box's text leaves
        // the status alone.
        if (!sameWords(browser->textCursor().selectedText(), findBox->text()))
            showStatus({}, false);
    });
    // Lets eventFilter take Enter before the line edit gets it.
    findBox->installEventFilter(this);
    connect(previous, &QToolButton::clicked, this, &GuideWindow::findPrevious);
    connect(next, &QToolButton::clicked, this, &GuideWindow::findNext);
    connect(close, &QToolButton::clicked, this, [this] {
        findBar->hide();
        browser->setFocus();
    });
    auto* again = new QAction(this);
    // These actions belong to the window, so they go on looking for the box's text even while the
    // find bar is hidden.
    again->setShortcuts(QKeySequence::FindNext);
    connect(again, &QAction::triggered, this, &GuideWindow::findNext);
    auto* back = new QAction(this);
    back->setShortcuts(QKeySequence::FindPrevious);
    connect(back, &QAction::triggered, this, &GuideWindow::findPrevious);
    addActions({again, back});
}

// The browser emits pageShown while the source is being set, so followPage has already run when
// this returns; findNext relies on that for findingPage_. The focus moves to the page, so a caller
// that wants it elsewhere has to set it afterwards.
void GuideWindow::showUrl(const QUrl& url) {
    browser->setSource(url);
    browser->setFocus();
}

QUrl GuideWindow::currentUrl() const { return browser->source(); }

void GuideWindow::followPage(const QUrl& shown) {
    const QString file = Pages::fileOf(shown);
    setWindowTitle(QStringLiteral("Руководство — ") + pages_.title(file));
    // The entry of this very heading, else the page's own.
    QTreeWidgetItem* best = nullptr;
    for (QTreeWidgetItemIterator it(contents); *it; ++it) {
        const QUrl target = (*it)->data(0, TargetRole).toUrl();
        if (!target.isValid() || Pages::fileOf(target) != file) continue;
        if (target.fragment() == shown.fragment()) {
            best = *it;
            break;
        }
        // The first entry of the page is kept as a fallback while the walk goes on. With "page.md"
        // and "page.md#b" in the tree, showing "page.md#b" notes the first and then settles on the
        // second; showing "page.md#c" stays with the first.
        if (!best) best = *it;
    }
    const QSignalBlocker blocker(contents);
    contents->setCurrentItem(best);
    // A page that the contents do not list leaves the tree with nothing marked, rather than with
    // the entry of the page before.
    if (!best) contents->clearSelection();
    // What the find bar said was about the page it searched.
    if (!findingPage_) showStatus({}, false);
}

void GuideWindow::startFind() {
    findBar->show();
    findBox->setFocus();
    findBox->selectAll();
}

// An empty text clears the status. The colour is set on each call, so the red of a failed search
// does not carry over to the next message.
void GuideWindow::showStatus(const QString& text, bool notFound) {
    findStatus->setText(text);
    QPalette palette = findStatus->palette();
    palette.setColor(QPalette::WindowText, notFound ? QColor(0xb0, 0, 0) : QColor(Qt::black));
    findStatus->setPalette(palette);
}

// Searches from the browser's text cursor. A match becomes the selection, so the next call goes on
// from there, and without a match the cursor stays where it was. With `fromEdge` the cursor first
// goes to the start of the page, or to its end when searching backward, so that the whole page is
// covered.
bool GuideWindow::findOnPage(bool backward, bool fromEdge) {
    if (fromEdge) {
        QTextCursor cursor = browser->textCursor();
        cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        browser->setTextCursor(cursor);
    }
    return browser->find(findExpression(findBox->text()),
                         backward ? QTextDocument::FindBackward : QTextDocument::FindFlags());
}

void GuideWindow::findAsTyped() {
    const QString text = findBox->text();
    if (text.isEmpty()) {
        showStatus({}, false);
        return;
    }
    // Goes back to where the current match begins, so that a longer text can match at the same
    // place. Searching on from the end of the match would jump to another word with each letter
    // typed.
    QTextCursor cursor = browser->textCursor();
    cursor.setPosition(cursor.selectionStart());
    browser->setTextCursor(cursor);
    // The second search, from the top of the page, runs only when nothing is found from the cursor
    // down.
    if (findOnPage(false, false) || findOnPage(false, true)) {
        showStatus({}, false);
        return;
    }
    showStatus(QStringLiteral("На этой странице не найдено; Enter — искать в других разделах"),
               true);
}

bool GuideWindow::findNext() {
    const QString text = findBox->text();
    if (text.isEmpty()) return false;
    if (findOnPage(false, false)) {
        showStatus({}, false);
        return true;
    }
    const QString current = Pages::fileOf(browser->source());
    const QStringList& order = pages_.files();
    // indexOf gives -1 for a page that is not in the list; the walk then goes on as if from the
    // first page.
    const int from = std::max<int>(0, static_cast<int>(order.indexOf(current)));
    // With 3 pages and `from` 1 the steps visit 2, 0 and 1. The last step is the current page
    // again, searched from its top, which finds places above the cursor.
    for (int step = 1; step <= order.size(); ++step) {
        const QString file = order.at((from + step) % order.size());
        // The cached text rules out pages without the words before the browser has to load and lay
        // them out.
        if (!plainText(file).contains(findExpression(text))) continue;
        if (file != current) {
            // followPage runs inside showUrl and would clear the status; the flag holds it back
            // and is restored at the end of this block.
            const QScopedValueRollback<bool> finding(findingPage_, true);
            showUrl(Pages::url(file));
        }
        // The plain text only proposes a page; the browser's own search decides, and if it finds
        // no place the walk goes on.
        if (!findOnPage(false, true)) continue;
        // showUrl gave the focus to the page. The box takes it back, so that Enter can be pressed
        // again for the next place.
        findBox->setFocus();
        showStatus(file == current
                       ? QStringLiteral("Поиск продолжен с начала страницы")
                       : QStringLiteral("Найдено в разделе «%1»").arg(pages_.title(file)),
                   false);
        return true;
    }
    showStatus(noPlaceText(text), true);
    return false;
}

bool GuideWindow::findPrevious() {
    if (findBox->text().isEmpty()) return false;
    if (findOnPage(true, false)) {
        showStatus({}, false);
        return true;
    }
    if (findOnPage(true, true)) {
        showStatus(QStringLiteral("Поиск продолжен с конца страницы"), false);
        return true;
    }
    showStatus(QStringLiteral("На этой странице не найдено"), true);
    return false;
}

// Reads a page's Markdown at its first search and keeps the result for the life of the window,
// which is sound because Pages does not change after it is built. The markers are removed just as
// the browser removes them, so both search the same words.
QString GuideWindow::plainText(const QString& file) {
    const auto known = plainTexts_.constFind(file);
    if (known != plainTexts_.constEnd()) return *known;
    QTextDocument document;
    document.setMarkdown(QString::fromStdString(withoutMarkers(pages_.text(file).toStdString())));
    return *plainTexts_.insert(file, document.toPlainText());
}

// Enter in the find box looks for the next place, Shift+Enter for the one before.
bool GuideWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != findBox || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Key_Return is the main key and Key_Enter the one on the keypad; other keys go on to the line
    // edit.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & Qt::ShiftModifier)
        findPrevious();
    else
        findNext();
    // Stops the event here, so that the line edit does not handle Enter as well.
    return true;
}

void GuideWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Escape closes the find bar first, then the window.
    if (findBar->isVisible()) {
        findBar->hide();
        browser->setFocus();
    } else {
        // Closing hides the window without deleting it, as WA_DeleteOnClose is not set here; Guide
        // still owns it, with its page and history.
        close();
    }
}

}  // namespace guide
