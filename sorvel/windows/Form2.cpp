/*
 * Builds the window that turns the category into a zone size, takes eight wind frequencies and
 * draws the zone with its wind-corrected outline. One direction index, 1 to Directions, links the
 * columns, boxes, result labels and session values. Edits go to the session at once; "расчёт" then
 * computes the zone and its distances, and "c учётом ветра" draws the outline from the distances
 * of that last run. Pasted wind roses arrive through the event filter or the window shortcut, and
 * both end in pasteStationRose. Label15 and the running total are linked: the total is refreshed
 * after the reminder changes.
 */
#include "sorvel/windows/Form2.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/guide/guide_section.h"
#include "common/prompts/user_prompts.h"
#include "sorvel/core/box_reading.h"
#include "sorvel/core/station_rose.h"
#include "sorvel/session/sorvel_session.h"
#include "sorvel/windows/controls.h"
#include "sorvel/windows/zone_view.h"

namespace sorvel {

namespace {

// The frequency box and the result label below it share `left`.
struct DirectionColumn {
    int left;
    const char* frequencyDefault;
};

// Entry 0 is a filler, so direction k is entry k. The order is that of the heading Label4: north,
// south, east, west, north-west, north-east, south-west, south-east. The defaults total 100: 2,48
// + 1,52 + 24 + 9 + 15 + 20 + 13 + 15.
constexpr std::array<DirectionColumn, Directions + 1> DirectionColumns = {{{0, ""},
                                                                           {120, "2,48"},
                                                                           {720, "1,52"},
                                                                           {1320, "24"},
                                                                           {1920, "9"},
                                                                           {2760, "15"},
                                                                           {3840, "20"},
                                                                           {4800, "13"},
                                                                           {5760, "15"}}};

}  // namespace

Form2::Form2(SorvelSession& session, prompts::UserPrompts& prompts, QWidget* parent)
    : SorvelForm(prompts, QStringLiteral("Form2"), 6960, 6660, parent), session_(session) {
    guide::setSection(this, QStringLiteral("sorvel-zone"));
    const TwipScale scale(*this);
    // Resized before the filter is installed, because eventFilter answers a resize through
    // Drawing, which does not exist yet. Drawing then takes its first size from this rectangle.
    client_->resize(size());
    client_->installEventFilter(this);
    // Created first, so every control lies over the drawing.
    Drawing = new ZoneView(client_);
    Drawing->setGeometry(client_->rect());

    Label1 = makeLabel(client_, scale, spaced(17, "Расчёт СЗЗ"), {1320, 0, 3135, 255});
    Label2 = makeLabel(client_, scale,
                       spaced(10,
                              "Размер санитарной защитной зоны согласно СНИП зависит от "
                              "категории опасности предприятия"),
                       {240, 480, 4095, 495});
    Text1 = makeTextBox(client_, scale, QString(), {4560, 600, 855, 375});
    Label24 = makeLabel(client_, scale, " (M)", {5760, 600, 615, 375});
    conventionBox = new QComboBox(client_);
    conventionBox->setObjectName(QStringLiteral("conventionBox"));
    // Each item carries its convention as data, and both the handler and setConvention go by that,
    // so the order of the items can change freely.
    for (const auto convention : {WindConvention::Towards, WindConvention::From}) {
        const std::string_view text = conventionText(convention);
        conventionBox->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                               static_cast<int>(convention));
    }
    conventionBox->setToolTip(QStringLiteral(
        "Метеостанции дают повторяемость ветров по направлению, откуда дует ветер; зона "
        "вытягивается в ту сторону, куда он дует. При «откуда» расстояние по каждому "
        "направлению считается по повторяемости противоположного."));
    conventionBox->setGeometry(scale.rect(120, 1000, 6720, 300));
    Label3 =
        makeLabel(client_, scale, spaced(11, "Среднегодовая повторяемость направления ветров в %"),
                  {120, 1320, 5055, 255});
    Label4 = makeLabel(client_, scale,
                       "Север     Юг   Восток  Запад Северо-запад Северо-восток Юго-запад "
                       "Юго-восток",
                       {240, 1680, 6615, 255});

    const auto box = [&](int k) {
        return makeTextBox(client_, scale, regionalDefault(DirectionColumns[k].frequencyDefault),
                           {DirectionColumns[k].left, 2040, 495, 285});
    };
    const auto result = [&](int k) {
        return makeNumberLabel(client_, scale, {DirectionColumns[k].left, 2400, 495, 375});
    };
    // Direction k has its frequency in Text(k+1) and its distance in Label(15+k): direction 3,
    // east, uses Text4 and Label18.
    Text2 = box(1), Text3 = box(2), Text4 = box(3), Text5 = box(4);
    Text6 = box(5), Text7 = box(6), Text8 = box(7), Text9 = box(8);
    Label16 = result(1), Label17 = result(2), Label18 = result(3), Label19 = result(4);
    Label20 = result(5), Label21 = result(6), Label22 = result(7), Label23 = result(8);
    frequencyBoxes_ = {nullptr, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9};
    resultLabels_ = {nullptr, Label16, Label17, Label18, Label19,
                     Label20, Label21, Label22, Label23};

    Label26 = makeLabel(client_, scale, "  (%)", {6360, 2040, 495, 375});
    Label25 = makeLabel(client_, scale, "(M)", {6480, 2520, 375, 255});
    Label15 = makeLabel(client_, scale, "Суммарная повторяемость направления ветров=100%",
                        {4320, 3000, 2415, 495});
    // Stands just under Label15, which ends at 3000 + 495 = 3495.
    frequencyTotalLabel = makeLabel(client_, scale, QString(), {4320, 3510, 2415, 255});
    frequencyTotalLabel->setObjectName(QStringLiteral("frequencyTotalLabel"));
    buildDrawingLabels();

    Command1 = makeButton(client_, scale, "расчёт", {5400, 3840, 975, 375});
    // The first letter is a Latin "c", as the button has always read.
    Command4 = makeButton(client_, scale, "c учётом ветра", {5400, 4320, 975, 495});
    Command2 = makeButton(client_, scale, "назад", {5400, 4920, 975, 375});
    Command3 = makeButton(client_, scale, "выход", {5400, 5400, 975, 375});

    addMenu(FigureCommands::With);
    // Needs all the controls, those of buildDrawingLabels included, to exist already.
    nameControls();
    connect(Drawing, &ZoneView::doubleClicked, this, &Form2::drawingDoubleClicked);
    connect(Drawing, &ZoneView::drawingChanged, this, &Form2::drawingChanged);

    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    for (int k = 1; k <= Directions; ++k) {
        connect(frequencyBoxes_[k], &QLineEdit::textChanged, this, [this, k] {
            session_.setFrequency(k, boxNumber(*frequencyBoxes_[k], frequencyBoxName(k)));
            showFrequencyTotal();
        });
        // Lets eventFilter see Ctrl+V before the box pastes by itself.
        frequencyBoxes_[k]->installEventFilter(this);
    }
    connect(conventionBox, &QComboBox::currentIndexChanged, this, [this] {
        session_.setConvention(static_cast<WindConvention>(conventionBox->currentData().toInt()));
    });
    connect(&session_, &SorvelSession::inputsReplaced, this, &Form2::showReplacedInputs);
    connect(&session_, &SorvelSession::inputsChanged, this, &Form2::showFreshness);
    connect(&session_, &SorvelSession::resultsChanged, this, &Form2::showFreshness);
    // Nothing reads the zone size box back: a rose pasted there is meant for the frequencies.
    Text1->installEventFilter(this);
    showFrequencyTotal();
    // Where no box takes Ctrl+V itself: on a button, the choice or the drawing.
    auto* paste = new QAction(this);
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WindowShortcut);
    connect(paste, &QAction::triggered, this, [this] {
        if (pasteStationRose()) return;
        // Reached when the clipboard does not hold several values. The text is parsed here only to
        // get the reason for the refusal, which is then shown.
        const auto refused = stationRose(QApplication::clipboard()->text().toStdString());
        if (!refused.ok())
            prompts_.message(QString::fromStdString(refused.error().message),
                             prompts::MessageKind::Warning);
    });
    addAction(paste);
}

// False leaves the boxes untouched and the paste to the caller. True means the clipboard has been
// dealt with, by filling the boxes or by a message.
bool Form2::pasteStationRose() {
    const std::string text = QApplication::clipboard()->text().toStdString();
    if (!holdsSeveralValues(text)) return false;
    const auto rose = stationRose(text);
    if (!rose.ok()) {
        prompts_.message(QString::fromStdString(rose.error().message),
                         prompts::MessageKind::Warning);
        // Still true, or the box with the focus would paste the refused text itself.
        return true;
    }
    // The rose is parsed as a whole before the first box changes, and its values already stand in
    // the order of the boxes. Each changed box fires textChanged, so the session and the total
    // follow box by box and are right after the last one.
    for (int k = 1; k <= Directions; ++k)
        frequencyBoxes_[k]->setText(exactRegionalNumber(rose.value()[static_cast<std::size_t>(k)]));
    return true;
}

// Shown beside the reminder, and whenever the boxes do not total 100 as typed, so the user sees
// the sum while correcting it.
void Form2::showFrequencyTotal() {
    DirectionValues pw{};
    QString fault;
    // Stops at the first unreadable box. The sum is then only partial, so a dash is shown in its
    // place and the reason goes into the tooltip. With the defaults, changing west from 9 to 28
    // gives "сейчас 119 %".
    for (int k = 1; k <= Directions && fault.isEmpty(); ++k) {
        const auto value = boxNumber(*frequencyBoxes_[k], frequencyBoxName(k));
        if (value.ok())
            pw[k] = value.value();
        else
            fault = QString::fromStdString(value.error().message);
    }
    const double total = frequencyTotal(pw);
    frequencyTotalLabel->setText(fault.isEmpty()
                                     ? QStringLiteral("сейчас %1 %").arg(regionalNumber(total))
                                     : QStringLiteral("сейчас — %"));
    frequencyTotalLabel->setToolTip(fault);
    // isHidden() looks at the label's own state, whereas isVisible() would also be false while the
    // window is not on screen. Code that shows or hides Label15 has to do so before calling this
    // method.
    frequencyTotalLabel->setVisible(!Label15->isHidden() || !fault.isEmpty() ||
                                    !totalsHundred(total));
}

// These labels belong to fixed places on the drawing, and eventFilter resizes only Drawing, not
// them.
void Form2::buildDrawingLabels() {
    const TwipScale scale(*this);
    Label5 = makeLabel(client_, scale, "240", {2520, 5040, 375, 255});
    Label6 = makeLabel(client_, scale, "240", {2160, 4320, 375, 255});
    Label7 = makeLabel(client_, scale, "480", {3000, 5160, 375, 255});
    Label8 = makeLabel(client_, scale, "960", {4080, 5160, 375, 255});
    Label10 = makeLabel(client_, scale, "Север", {2280, 2760, 735, 255});
    Label11 = makeLabel(client_, scale, "Юг", {2040, 6480, 615, 255});
    Label13 = makeLabel(client_, scale, "Восток", {4560, 4680, 615, 255});
    Label12 = makeLabel(client_, scale, "Запад", {0, 5160, 495, 255});
    Label9 = makeLabel(client_, scale, "Северо-запад", {120, 2760, 1215, 255});
    // "Ce" in Latin letters, as the label has always been written.
    Label14 = makeLabel(client_, scale, "Ceверо-восток", {3360, 2760, 1215, 255});
}

void Form2::setConvention(WindConvention convention) {
    // A change of index fires currentIndexChanged, and that handler passes the convention to the
    // session.
    conventionBox->setCurrentIndex(conventionBox->findData(static_cast<int>(convention)));
}

// Each control is found by its given name, as the tests find it.
void Form2::nameControls() {
    // The position in each array becomes the number in the name, so the order matters and entry 0
    // is left out.
    const std::array<QObject*, 27> labels = {
        nullptr, Label1,  Label2,  Label3,  Label4,  Label5,  Label6,  Label7,  Label8,
        Label9,  Label10, Label11, Label12, Label13, Label14, Label15, Label16, Label17,
        Label18, Label19, Label20, Label21, Label22, Label23, Label24, Label25, Label26};
    for (std::size_t i = 1; i < labels.size(); ++i)
        labels[i]->setObjectName(QStringLiteral("Label%1").arg(i));
    const std::array<QObject*, 10> boxes = {nullptr, Text1, Text2, Text3, Text4,
                                            Text5,   Text6, Text7, Text8, Text9};
    for (std::size_t i = 1; i < boxes.size(); ++i)
        boxes[i]->setObjectName(QStringLiteral("Text%1").arg(i));
    const std::array<QObject*, 5> buttons = {nullptr, Command1, Command2, Command3, Command4};
    for (std::size_t i = 1; i < buttons.size(); ++i)
        buttons[i]->setObjectName(QStringLiteral("Command%1").arg(i));
    Drawing->setObjectName(QStringLiteral("Drawing"));
}

void Form2::setOutlineVisible(bool visible) {
    // Works on a copy: the change takes effect only through setDrawing, and the zone and outline
    // in it are kept.
    auto drawing = Drawing->drawing();
    drawing.outlineVisible = visible;
    Drawing->setDrawing(drawing);
}

// The shown zone belonged to other values: the window starts over, as after start-up.
void Form2::showReplacedInputs() {
    // Every direction must hold a value, as it is dereferenced unchecked below. Changed texts go
    // back to the session through textChanged, so they are written in the exact form.
    const SessionInputs& inputs = session_.inputs();
    for (int k = 1; k <= Directions; ++k)
        frequencyBoxes_[k]->setText(exactRegionalNumber(*inputs.frequencies[k].value));
    setConvention(inputs.convention);
    for (int k = 1; k <= Directions; ++k) showNumber(*resultLabels_[k], QString());
    Text1->clear();
    Drawing->setDrawing(ZoneDrawing{});
    Form_Load();
}

void Form2::showFreshness() {
    const Freshness freshness = session_.zoneFreshness();
    // Distances of an earlier "расчёт" stand beside a zone that is current.
    const bool zoneStale = freshness.state == Staleness::InputsChanged;
    showAsStale(*Text1, zoneStale);
    // A new "расчёт" does not rewrite these labels; they keep the earlier distances until "c
    // учётом ветра". They therefore go by stale(), not by the narrower zoneStale.
    for (int k = 1; k <= Directions; ++k) showAsStale(*resultLabels_[k], freshness.stale());
    Drawing->setStale(zoneStale);
    showStaleNotice(freshness);
}

void Form2::Form_Load() {
    setOutlineVisible(false);
    // Hidden before the total is refreshed, so a total of 100 hides frequencyTotalLabel too.
    Label15->hide();
    showFrequencyTotal();
    Text1->hide();
}

void Form2::Command1_Click() {
    // Everything is read and computed before anything shown changes, so a bad box leaves
    // the window as it was.
    const auto run = session_.calculateZone(calculationTimeNow());
    if (!run.ok()) {
        prompts_.message(QString::fromStdString(run.error().message),
                         prompts::MessageKind::Warning);
        return;
    }
    const double lo = run.value().zoneBase();
    Text1->show();
    Text1->setText(regionalNumber(lo));
    // Only the zone is replaced. The outline still comes from earlier distances, so it is hidden
    // until "c учётом ветра" rebuilds it.
    auto drawing = Drawing->drawing();
    drawing.zone = zoneShape(lo);
    drawing.outlineVisible = false;
    Drawing->setDrawing(drawing);
    // Judged by the frequencies the run used; showFrequencyTotal below reads the boxes and the
    // state of Label15 set here.
    Label15->setVisible(!totalsHundred(frequencyTotal(run.value().frequencies)));
    showFrequencyTotal();
}

void Form2::Command4_Click() {
    // The distances come from the last "расчёт", not from the boxes, so later edits do not count
    // until it is run again.
    const auto& zone = session_.zone();
    // Before any "расчёт" the frequencies read are all zero, and so are the distances.
    const DirectionValues lw = zone ? zone->distances : DirectionValues{};
    auto drawing = Drawing->drawing();
    drawing.outline = outlineLines(outlineVertices(lw));
    // When drawWind() gives false, the reminder appears and the result labels and the visibility
    // of the outline stay as they were.
    if (session_.drawWind()) {
        Label15->hide();
        drawing.outlineVisible = true;
        for (int k = 1; k <= Directions; ++k) showNumber(*resultLabels_[k], regionalNumber(lw[k]));
    } else {
        Label15->show();
    }
    showFrequencyTotal();
    // Handed over once, after both branches, so the new outline and its visibility arrive
    // together.
    Drawing->setDrawing(drawing);
}

// The window is only hidden, so its boxes and drawing are kept for the next time it is shown.
void Form2::Command2_Click() {
    hide();
    emit categoryRequested();
}

void Form2::Command3_Click() { emit programEndRequested(); }

// Watches client_, the frequency boxes and Text1. pasteStationRose stands last in its condition
// because it fills boxes and shows messages, so it must run only for Ctrl+V in a line edit. A
// single value makes it return false, and the box then pastes as usual.
bool Form2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize)
        Drawing->setGeometry(client_->rect());
    // A frequency box pastes one value itself; a rose of several goes to all eight.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
        qobject_cast<QLineEdit*>(watched) && pasteStationRose())
        return true;
    return QWidget::eventFilter(watched, event);
}

}  // namespace sorvel
