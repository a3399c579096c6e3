#include <gtest/gtest.h>

#include "tests/support/scripted_prompts.h"

namespace {

using prompts::Answer;
using prompts::MessageKind;
using prompts::testing::ScriptedPrompts;

// A window test fails when the window asks what the test did not script, so that a new or a
// lost prompt is seen, not answered silently.
TEST(ScriptedPrompts, FailTheTestForWhatItDidNotScript) {
    // Declared outside the block, because the hook writes to it while the prompts are being
    // destroyed.
    QString failure;
    {
        ScriptedPrompts prompts;
        prompts.failTest = [&](const QString& faults) { failure = faults; };
        // One answer serves one question: the second yesNo finds the list used up and gets No,
        // although its default is Yes.
        prompts.yesNoAnswers = {true};
        prompts.openAnswers = {QStringLiteral("/tmp/a.dat")};
        EXPECT_TRUE(prompts.yesNo(QStringLiteral("Заменить?"), Answer::No));
        EXPECT_EQ(prompts.openFile({QStringLiteral("Открыть"), {}, {}, {}}),
                  QStringLiteral("/tmp/a.dat"));
        EXPECT_FALSE(prompts.yesNo(QStringLiteral("Ещё?"), Answer::Yes)) << "unscripted is No";
        EXPECT_EQ(prompts.yesNoCancel(QStringLiteral("Сохранить?")), Answer::Cancel);
        EXPECT_TRUE(prompts.saveFile({QStringLiteral("Сохранить"), {}, {}, {}}).isEmpty());
        EXPECT_EQ(prompts.questions, (QStringList{"Заменить?", "Ещё?", "Сохранить?"}));
        // Only yesNo is given a default, so three questions leave two entries.
        EXPECT_EQ(prompts.defaultAnswers, (QList<Answer>{Answer::No, Answer::Yes}));
        EXPECT_EQ(prompts.dialogs, (QStringList{"Открыть", "Сохранить"}));
        EXPECT_TRUE(failure.isEmpty()) << "reported when verified, or at the end";
    }
    for (const char* asked : {"question \"Ещё?\"", "question with «Отмена» \"Сохранить?\"",
                              "save dialog \"Сохранить\""})
        EXPECT_TRUE(failure.contains(QString::fromUtf8(asked))) << failure.toStdString();
    EXPECT_FALSE(failure.contains(QStringLiteral("Заменить?"))) << "that one was scripted";
}

TEST(ScriptedPrompts, FailTheTestForAMessageNoCheckLookedAtWhenTheyMustBeChecked) {
    for (const bool mustBeChecked : {false, true}) {
        SCOPED_TRACE(mustBeChecked ? "checked" : "not checked");
        QString failure;
        ScriptedPrompts prompts;
        prompts.messagesMustBeChecked = mustBeChecked;
        prompts.failTest = [&](const QString& faults) { failure = faults; };
        prompts.message(QStringLiteral("первое"), MessageKind::Warning);
        // Reading the texts counts as checking the messages so far; the next one comes after it
        // and stays unchecked.
        EXPECT_EQ(prompts.messageTexts(), QStringList{"первое"});
        prompts.message(QStringLiteral("второе"), MessageKind::Error);
        prompts.verifyScripted();
        EXPECT_EQ(failure.contains(QStringLiteral("второе")), mustBeChecked)
            << failure.toStdString();
        EXPECT_FALSE(failure.contains(QStringLiteral("первое"))) << failure.toStdString();
        // Cleared, so that a report from the first verification is not taken for one from the
        // second.
        failure.clear();
        prompts.message(QStringLiteral("третье"), MessageKind::Information);
        // Taking returns all three, including the one already looked at, and leaves nothing for
        // the next verification to report.
        EXPECT_EQ(prompts.takeMessages(), (QStringList{"первое", "второе", "третье"}));
        prompts.verifyScripted();
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
}

}  // namespace
