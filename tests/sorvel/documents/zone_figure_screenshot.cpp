// Not a test: saves the zone figure window for each category, and a report in PDF, for a
// person to look at: figure-I.png .. figure-IV.png, figure-tall.png, the exports figure.png,
// figure.svg and figure.pdf, figure-banner.png (the window after a box was edited), report.pdf
// and the report's preview, report-preview.png; figure-f10-menu.png, the window's "Файл" menu as
// F10 opens it.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>

#include "common/prompts/qt_user_prompts.h"
#include "common/prompts/user_prompts.h"
#include "sorvel/core/dialog_places.h"
#include "sorvel/document_windows/report_preview.h"
#include "sorvel/document_windows/zone_figure_window.h"
#include "sorvel/documents/figure_export.h"
#include "sorvel/documents/report_files.h"

namespace {

// Slot 0 is filler, since directions are counted from 1. The eight shares add up to 100: 2.48 +
// 1.52 + 24 + 9 + 15 + 20 + 13 + 15.
const sorvel::DirectionValues DefaultFrequencies = {0, 2.48, 1.52, 24, 9, 15, 20, 13, 15};

// Builds the zone with empty distances first, then fills lw from the wind correction of the same
// lo and frequencies, so that the two cannot disagree. The correction's value is taken unchecked,
// which suits the fixed inputs used here.
sorvel::ZoneResults corrected(double lo) {
    sorvel::ZoneResults zone{lo, DefaultFrequencies, true, {}};
    zone.lw = sorvel::correctByWind(lo, DefaultFrequencies).value().lw;
    return zone;
}

// The wait runs the event loop for 200 ms, so that the window is laid out and painted before it is
// grabbed. A failed write is printed and returned, not fatal, and the remaining pictures are still
// attempted.
bool save(QWidget& window, const QDir& folder, const QString& name) {
    window.show();
    QTest::qWait(200);
    const QString path = folder.filePath(name);
    const bool saved = window.grab().save(path);
    std::printf("%s%s\n", saved ? "" : "cannot write ", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The arguments include the program's own name, so a size of 2 means exactly one folder was
    // given.
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: sorvel_figure_screenshot OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(app.arguments()[1]);
    // Missing parent folders are created too, and a folder that already exists is no error.
    QDir().mkpath(folder.path());

    // The prompts and places are declared before the window built on them, so they are destroyed
    // after it.
    prompts::QtUserPrompts prompts(prompts::sorvelBoxes());
    sorvel::DialogPlaces places;
    sorvel::ZoneFigureWindow window(prompts, places);
    bool saved = true;
    const std::pair<const char*, double> categories[] = {
        {"I", 1500}, {"II", 300}, {"III", 100}, {"IV", 50}};
    for (const auto& [name, lo] : categories) {
        window.setFigure(sorvel::zoneFigure(corrected(lo)));
        // The call stands to the left of the && on purpose: with saved first, one failure would
        // short-circuit and skip every later picture.
        saved = save(window, folder, QStringLiteral("figure-%1.png").arg(name)) && saved;
    }
    window.resize(560, 820);
    saved = save(window, folder, QStringLiteral("figure-tall.png")) && saved;
    // The false flag asks for the zone without its wind outline, so the distances can stay empty.
    window.setFigure(sorvel::zoneFigure({100, DefaultFrequencies, false, {}}));
    saved = save(window, folder, QStringLiteral("figure-uncorrected.png")) && saved;
    window.activateWindow();
    // Without a window manager the window may never become active; F10 is tried anyway.
    (void)QTest::qWaitForWindowActive(&window);
    QTest::keyClick(&window, Qt::Key_F10);
    QTest::qWait(300);
    // The pointer is null when no popup is open, and that counts as a failure of the whole run.
    if (QWidget* menu = QApplication::activePopupWidget()) {
        saved = save(*menu, folder, QStringLiteral("figure-f10-menu.png")) && saved;
        // The menu is closed before the window is used again, as an open popup would go on taking
        // the input.
        menu->close();
    } else {
        std::printf("F10 opened no menu\n");
        saved = false;
    }

    const auto figure = sorvel::zoneFigure(corrected(100));
    for (auto [suffix, format] :
         {std::pair{"png", sorvel::FigureFormat::Png}, std::pair{"svg", sorvel::FigureFormat::Svg},
          std::pair{"pdf", sorvel::FigureFormat::Pdf}}) {
        const QString path = folder.filePath(QStringLiteral("figure.") + suffix);
        const QString fault = sorvel::writeFigure(figure, path, format, QStringLiteral(","));
        std::printf("%s %s\n", qPrintable(path), qPrintable(fault));
        // An empty fault means that the file was written; otherwise it holds the message printed
        // above.
        saved = saved && fault.isEmpty();
    }

    // Substance rows are counted from 1, so these names belong to the first and third rows.
    auto calculation = sorvel::defaultCalculation();
    calculation.substances[1].name = "Свинец и его неорганические соединения";
    calculation.substances[3].name = "Азота диоксид";
    calculation.details.organization = "ООО «Заводские технологии»";
    calculation.details.object = "Цех литья № 2";
    calculation.details.address = "г. Казань, ул. Заводская, д. 1";
    calculation.details.author = {"Инженер-эколог", "Иванов И. И."};
    calculation.details.checker = {"Начальник отдела", "Сидоров С. С."};
    calculation.details.approver = {"Главный инженер ООО «Заводские технологии»", "Петров П. П."};
    const QString odt = folder.filePath(QStringLiteral("report.odt"));
    // The current time is passed as ISO text, the form in which a calculation keeps its time.
    const auto record = sorvel::recordOf(
        sorvel::withResults(calculation, QDateTime::currentDateTime()
                                             .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                             .toStdString())
            .value());
    const auto report = sorvel::reportFor(record, QDateTime::currentDateTime());
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    const QString fault =
        sorvel::writeReport(report, pdf, sorvel::ReportFormat::Pdf, QStringLiteral(","));
    std::printf("%s %s\n", qPrintable(pdf), qPrintable(fault));
    const QString odtFault =
        sorvel::writeReport(report, odt, sorvel::ReportFormat::Odt, QStringLiteral(","));
    std::printf("%s %s\n", qPrintable(odt), qPrintable(odtFault));

    // A mass edited after "расчёт": the banner over the figure.
    auto edited = record;
    // Only the box in the copy changes. The stored results still come from the old mass, and this
    // mismatch is what figureState reports. The original record stays as it was for the preview
    // below.
    edited.boxes.mass[1] = 12000;
    window.resize(960, 640);
    window.setState(sorvel::figureState(edited));
    saved = save(window, folder, QStringLiteral("figure-banner.png")) && saved;

    // The preview is modal: it is saved and closed from the event loop it runs.
    QTimer::singleShot(1500, [&] {
        // The timer is started before showReport because that call blocks until the preview
        // closes. The lambda captures locals of main by reference, and they outlive the event loop
        // it runs in.
        if (QWidget* preview = QApplication::activeModalWidget()) {
            saved = save(*preview, folder, QStringLiteral("report-preview.png")) && saved;
            preview->close();
        }
    });
    sorvel::showReport(prompts, places, record);
    // The && binds tighter than the ?:, so 0 is returned only when both conditions hold.
    return saved && fault.isEmpty() ? 0 : 1;
}
