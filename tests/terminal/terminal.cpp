// Programs at a terminal: prompts, echo, Ctrl-Z, the key wait, and the
// terminal left as it was.
#include <algorithm>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

#include "pty.hpp"

namespace {

using terminal::same_settings;
using terminal::Session;

// line_input prints its line padded to 80 columns, so an empty line comes out as these 80 blanks.
const std::string blanks80(80, ' ');

// The line is echoed as it was edited, while the key that ends the key wait leaves no trace on the
// screen.
TEST(Terminal, PromptShowsBeforeTheWaitAndTheLineIsEchoedAsEdited)
{
    Session s("two_digit_check");
    ASSERT_TRUE(s.wait_for("Enter an integer number\r\n")) << s.screen();
    s.type("123\x7f\r");  // 123, backspace, Enter: the program gets 12
    ASSERT_TRUE(s.wait_for("Your number is smaller than 100\r\n\r\n")) << s.screen();
    // An erase is drawn as backspace, blank, backspace: the cursor steps onto the 3, overwrites it
    // and steps back, so the 3 stays in the recorded bytes.
    EXPECT_NE(s.screen().find("123\b \b\r\n"), std::string::npos) << s.screen();
    EXPECT_TRUE(s.running_after(300)) << "the key wait did not wait";
    // The size is taken before the key is typed, so that whatever follows it on the screen can
    // only have come after the key.
    std::size_t before_key = s.screen().size();
    s.type("q");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.screen().substr(before_key), "") << "the key was echoed";
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// With the suspend character disabled, Ctrl-Z reaches the program's input as the byte 0x1a and
// raises no SIGTSTP. At the start of a line it leaves the program an empty address.
TEST(Terminal, CtrlZAtTheStartOfALineEndsTheData)
{
    Session s("line_input");
    ASSERT_TRUE(s.wait_for("Enter address\r\n"));
    // Suspend is off while the program runs.
    EXPECT_EQ(s.settings().c_cc[VSUSP], _POSIX_VDISABLE);
    s.type("\x1a\r");
    ASSERT_TRUE(s.wait_for(blanks80)) << s.screen();
    EXPECT_TRUE(s.running_after(200));
    s.type(" ");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.settings().c_cc[VSUSP], s.settings_before().c_cc[VSUSP]);
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// The three characters before Ctrl-Z are counted and the "def" after it is dropped. The echo of
// the typed line does not contain "cba", so that match can only come from the program's own
// output.
TEST(Terminal, CtrlZInTheMiddleOfALineEndsTheDataThere)
{
    Session s("random_access");
    ASSERT_TRUE(s.wait_ready());
    // The literal is split because a \x escape takes every hex digit that follows it, and d, e and
    // f are hex digits.
    s.type("abc\x1a" "def\r");
    ASSERT_TRUE(s.wait_for("No. of characters entered = 3\r\n")) << s.screen();
    ASSERT_TRUE(s.wait_for("cba")) << s.screen();
    s.type("x");
    EXPECT_EQ(s.wait_exit(), 0);
}

// A line end counts as two characters: a, b and the two of the line end make 4. Ctrl-D on the
// empty line after it then ends the data and adds nothing.
TEST(Terminal, CtrlDAtTheStartOfALineEndsTheData)
{
    Session s("random_access");
    ASSERT_TRUE(s.wait_ready());
    s.type("ab\r\x04");
    ASSERT_TRUE(s.wait_for("No. of characters entered = 4\r\n")) << s.screen();
    s.type("x");
    EXPECT_EQ(s.wait_exit(), 0);
}

// The first Ctrl-D hands over "ab" with no line end, and the second, with nothing typed since,
// ends the data. The count is therefore 2, where Enter in place of the first would have made it 4.
TEST(Terminal, CtrlDInTheMiddleOfALineSendsWhatIsTyped)
{
    Session s("random_access");
    ASSERT_TRUE(s.wait_ready());
    s.type("ab\x04\x04");
    ASSERT_TRUE(s.wait_for("ab")) << s.screen();
    ASSERT_TRUE(s.wait_for("No. of characters entered = 2\r\n")) << s.screen();
    s.type("x");
    EXPECT_EQ(s.wait_exit(), 0);
}

// A line holds 4094 characters; each key beyond them is refused with a bell.
TEST(Terminal, ALineIsTakenWholeUpToItsRoom)
{
    // Both lengths must give the same count: 4094 characters and the two of the line end are 4096,
    // and the 4095th x is not delivered.
    for (std::size_t typed : {4094, 4095}) {
        Session s("random_access");
        ASSERT_TRUE(s.wait_ready());
        s.paste(std::string(typed, 'x') + "\r\x04");
        // The wait is given 10 seconds because thousands of keys have to be taken and echoed
        // first.
        ASSERT_TRUE(s.wait_for("No. of characters entered = 4096\r\n", 10000)) << typed;
        const std::string& screen = s.screen();
        EXPECT_EQ(std::count(screen.begin(), screen.end(), '\a'), typed == 4094 ? 0 : 1) << typed;
        // The first 4096 bytes are the 4094 x's and two more. With no key refused those two are
        // the line end; with one refused the bell comes first, so only the \r of the line end
        // still fits.
        EXPECT_EQ(screen.substr(0, 4096), std::string(4094, 'x') + (typed == 4094 ? "\r\n" : "\a\r")) << typed;
        s.type("x");
        EXPECT_EQ(s.wait_exit(), 0);
    }
}

// The program reads one character, h, and prints H, which leaves "ello" and the line end unread.
// The key wait must pass over these and wait for a new key, or the run would be over before k is
// typed.
TEST(Terminal, KeyWaitLeavesTheRestOfTheTypedLine)
{
    Session s("case_swap");
    ASSERT_TRUE(s.wait_for("Enter an alphabet\r\n"));
    s.type("hello\r");
    ASSERT_TRUE(s.wait_for("hello\r\nH")) << s.screen();
    EXPECT_TRUE(s.running_after(300)) << "the key wait took what was left of the line";
    s.type("k");
    EXPECT_EQ(s.wait_exit(), 0);
}

// The k is sent along with the line, before the key wait has begun. It must still end the wait,
// and it must be used up, so that nothing is left in the terminal for whoever reads it next.
TEST(Terminal, KeyWaitTakesAKeyTypedAhead)
{
    Session s("case_swap");
    ASSERT_TRUE(s.wait_for("Enter an alphabet\r\n"));
    s.type("a\rk");
    EXPECT_EQ(s.wait_exit(), 0) << s.screen();
    EXPECT_EQ(s.unread_input(), 0);
}

// During the key wait Ctrl-C is a key like the others, so the run ends with status 0 and not with
// 128 + SIGINT, as it does while a line is read.
TEST(Terminal, KeyWaitGivesCtrlCToTheProgram)
{
    Session s("case_swap");
    s.type("a\r");
    // The prompt and the echo hold no capital A, so this matches only the swapped letter the
    // program prints, just ahead of its key wait.
    ASSERT_TRUE(s.wait_for("A"));
    ASSERT_TRUE(s.running_after(100));
    s.type("\x03");
    EXPECT_EQ(s.wait_exit(), 0) << "Ctrl-C at the key wait stopped the program";
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// The up arrow, Page Down and F1 each send several bytes for one key press. If the wait took only
// the escape byte, the rest would show up as typed text at the user's next prompt.
TEST(Terminal, KeyWaitTakesAWholeEscapeSequence)
{
    for (const char* key : {"\x1b[A", "\x1b[6~", "\x1bOP"}) {
        Session s("case_swap");
        s.type("a\r");
        ASSERT_TRUE(s.wait_for("A"));
        ASSERT_TRUE(s.running_after(100));
        s.type(key);
        EXPECT_EQ(s.wait_exit(), 0);
        EXPECT_EQ(s.unread_input(), 0) << "part of the key was left for the shell";
    }
}

// While a line is read Ctrl-C ends the run as SIGINT would, with status 128 + 2 = 130, and the
// half-typed 12 is dropped.
TEST(Terminal, CtrlCWhileWaitingForALineEndsTheProgram)
{
    Session s("two_digit_check");
    ASSERT_TRUE(s.wait_for("Enter an integer number\r\n"));
    s.type("12\x03");
    EXPECT_EQ(s.wait_exit(), 128 + SIGINT);
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// The keyboard belongs to the run time: a key shows on the screen only when
// a line read takes it, and the key wait never shows its key.
TEST(Terminal, AKeyTypedAheadForTheKeyWaitIsNeverEchoed)
{
    // The whole screen is compared, so a k echoed anywhere, even before the key wait started,
    // would fail the test.
    Session s("two_digit_check");
    ASSERT_TRUE(s.wait_for("Enter an integer number\r\n"));
    s.paste("5\rk");
    EXPECT_EQ(s.wait_exit(), 0) << s.screen();
    EXPECT_EQ(s.screen(), "Enter an integer number\r\n5\r\nYour number is smaller than 100\r\n\r\n");
    EXPECT_EQ(s.unread_input(), 0);
}

// Both lines arrive before the second prompt is printed. The 300 must still appear after that
// prompt, because its echo waits for the read that takes it; echoing on arrival would put it
// straight after "100 200".
TEST(Terminal, PastedLinesAreEchoedWhenTheirReadsTakeThem)
{
    Session s("loan_sanction");
    ASSERT_TRUE(s.wait_for("loans:\r\n"));
    s.paste("100 200\r300\r");
    ASSERT_TRUE(s.wait_for("sanctioned")) << s.screen();
    EXPECT_TRUE(s.running_after(200));
    EXPECT_EQ(s.screen(),
              "Enter the values of previous two loans:\r\n100 200\r\n"
              "\r\nEnter the value of new loan:\r\n300\r\n"
              "\r\n\r\nPrevious loans pending:\r\n100 200\r\nLoan requested  = 300\r\nLoan sanctioned = 0\r\n");
    s.type("q");
    EXPECT_EQ(s.wait_exit(), 0);
}

// How a line is edited: what the program gets, and what the screen shows.
struct Editing {
    const char* name;
    const char* keys;
    const char* echo;     // the screen after the prompt, up to the line end
    const char* address;  // what line_input reads
};

// GoogleTest calls this to show the parameter in its messages; without it a failure would print
// the struct's raw bytes.
void PrintTo(const Editing& e, std::ostream* os) { *os << e.name; }

class LineEditing : public testing::TestWithParam<Editing> {};

// Waiting for the padded address shows what the program received, and comparing the whole screen
// then shows how it was edited.
TEST_P(LineEditing, ShowsAndDeliversTheEditedLine)
{
    const Editing& e = GetParam();
    Session s("line_input");
    ASSERT_TRUE(s.wait_for("Enter address\r\n"));
    s.type(e.keys);
    std::string address = e.address;
    // The padding counts bytes, not columns: a three-byte Hangul syllable and a b are 4 bytes,
    // followed by 76 blanks. An address must not exceed 80 bytes, or the unsigned subtraction
    // wraps round.
    std::string printed = address + std::string(80 - address.size(), ' ');
    ASSERT_TRUE(s.wait_for(printed)) << s.screen();
    EXPECT_EQ(s.screen(), "Enter address\r\n" + std::string(e.echo) + printed);
    s.type("q");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// Each "\b \b" in an echo clears one column. After "ab" a tab runs from column 2 to column 8, six
// blanks, so erasing the c and then the tab takes 1 + 6 = 7 of them; Ctrl-U over "ab" and two wide
// characters takes 2 + 4 = 6. Literals are split after a \x escape wherever the next character,
// such as b or c, is itself a hex digit and would be read as part of the escape.
const Editing editings[] = {
    {"Backspace", "ab\x7f" "c\r", "ab\b \bc\r\n", "ac"},
    {"CtrlHErasesToo", "ab\bc\r", "ab\b \bc\r\n", "ac"},
    {"BackspaceOnAnEmptyLine", "\x7f" "a\r", "a\r\n", "a"},
    {"AUtf8CharacterIsErasedWhole", "a\xc3\xa9\x7f" "b\r", "a\xc3\xa9\b \bb\r\n", "ab"},
    {"CtrlUErasesTheLine", "abc\x15xy\r", "abc\b \b\b \b\b \bxy\r\n", "xy"},
    {"AControlCharacterShowsAsCaretAndIsErasedWhole", "a\x01\x7f" "b\r", "a^A\b \b\b \bb\r\n", "ab"},
    {"CtrlZShowsAsCaretZAndEndsTheData", "ab\x1a" "cd\r", "ab^Zcd\r\n", "ab"},
    {"AnExtendedKeyIsNotPartOfTheLine", "a\x1b[Ab\r", "ab\r\n", "ab"},
    {"TheDeleteKeyErases", "ab\x1b[3~c\r", "ab\b \bc\r\n", "ac"},
    {"ATabShowsAsBlanksToTheNextStop", "ab\tc\x7f\x7f" "d\r", "ab      c\b \b\b \b\b \b\b \b\b \b\b \b\b \bd\r\n",
     "abd"},
    // A wide character takes two columns, a combining mark none: it goes with
    // the character before it.
    {"AWideCharacterIsErasedFromBothItsColumns", "ab\xe6\xbc\xa2\x7f" "c\r", "ab\xe6\xbc\xa2\b \b\b \bc\r\n", "abc"},
    {"CtrlUErasesEveryColumnOfWideCharacters", "ab\xe6\xbc\xa2\xe5\xad\x97\x15new\r",
     "ab\xe6\xbc\xa2\xe5\xad\x97\b \b\b \b\b \b\b \b\b \b\b \bnew\r\n", "new"},
    {"ACombiningMarkIsErasedWithItsCharacter", "ae\xcc\x81\x7f" "c\r", "ae\xcc\x81\b \bc\r\n", "ac"},
    // Lead bytes of each length: a Hangul syllable (EA) and an ideograph (E8)
    // take two columns; Hebrew points and accents (D6) and a second combining
    // mark go with their letter.
    {"AHangulSyllableIsErasedFromBothItsColumns", "a\xea\xb0\x80\x7f" "b\r", "a\xea\xb0\x80\b \b\b \bb\r\n", "ab"},
    {"AnIdeographWithLeadByteE8IsErasedFromBothItsColumns", "\xea\xb0\x80\xe8\xaa\x9e\x7f" "b\r",
     "\xea\xb0\x80\xe8\xaa\x9e\b \b\b \bb\r\n", "\xea\xb0\x80" "b"},
    {"AHebrewLetterIsErasedWithItsPoint", "a\xd7\x91\xd6\xb0\x7f" "b\r", "a\xd7\x91\xd6\xb0\b \bb\r\n", "ab"},
    {"AHebrewLetterIsErasedWithItsAccent", "a\xd7\xa9\xd6\x91\x7f" "b\r", "a\xd7\xa9\xd6\x91\b \bb\r\n", "ab"},
    {"ALetterIsErasedWithBothItsCombiningMarks", "ae\xcc\x81\xcc\xa3\x7f" "b\r", "ae\xcc\x81\xcc\xa3\b \bb\r\n", "ab"},
    {"ATabAfterAWideCharacter", "\xe6\xbc\xa2\tb\r", "\xe6\xbc\xa2      b\r\n", "\xe6\xbc\xa2\tb"},
    {"ATabAfterACombiningMark", "e\xcc\x81\tb\r", "e\xcc\x81       b\r\n", "e\xcc\x81\tb"},
};

// The row's name becomes the end of the test's name, as in
// Keys/LineEditing.ShowsAndDeliversTheEditedLine/Backspace. GoogleTest needs such names to be
// unique and without blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, LineEditing, testing::ValuesIn(editings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Terminal, CtrlBackslashIsAnOrdinaryCharacter)
{
    Session s("case_swap");
    ASSERT_TRUE(s.wait_for("Enter an alphabet\r\n"));
    s.type("\x1c\r");
    ASSERT_TRUE(s.wait_for("^\\\r\n\x1c")) << s.screen();
    s.type("q");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// The period of 32767 keeps the program printing long enough for Ctrl-C to arrive in the middle.
// The key must act though no read is waiting for it: the run has one second to end, and the row
// for the last year must not have been printed.
TEST(Terminal, CtrlCWhileTheProgramPrintsEndsItAtOnce)
{
    Session s("interest_by_year");
    ASSERT_TRUE(s.wait_for("period\r\n\r\n"));
    s.type("1 0 32767\r");
    ASSERT_TRUE(s.wait_for("100  Rs")) << s.screen();
    s.type("\x03");
    EXPECT_EQ(s.wait_exit(1000), 128 + SIGINT);
    EXPECT_EQ(s.screen().find("32767  Rs"), std::string::npos) << "the run went on to its end";
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// Started as a shell with job control starts a job.
terminal::Start as_job()
{
    terminal::Start start;
    start.job_control = true;
    return start;
}

// A job stopped from elsewhere gives the terminal back as it was, and takes
// its own state again when continued, each time.
struct Stop {
    const char* name;
    // There is one stop fewer than there are entries, so a row needs at least two. An empty string
    // makes the next stop follow with nothing typed in between.
    std::vector<const char*> keys;  // typed before the first stop, between the stops, and at the end
    bool in_key_wait;               // each stop comes once the key wait waits
    const char* screen;             // all the screen shows
};

void PrintTo(const Stop& e, std::ostream* os) { *os << e.name; }

class StoppedAndContinued : public testing::TestWithParam<Stop> {};

// Each round types some keys, stops the run, looks at the terminal while it is stopped, and
// continues it. The last keys then finish the run, and the whole screen shows that nothing was
// lost or echoed twice.
TEST_P(StoppedAndContinued, GivesTheTerminalBackAndTakesItAgain)
{
    const Stop& e = GetParam();
    Session s("two_digit_check", as_job());
    ASSERT_TRUE(s.wait_for("Enter an integer number\r\n"));
    for (std::size_t i = 0; i + 1 < e.keys.size(); ++i) {
        s.type(e.keys[i]);
        // A stop sent too early would not test the wait the row is about, so the run must first
        // have reached it.
        if (e.in_key_wait) {
            ASSERT_TRUE(s.wait_for_key_wait());
        } else {
            ASSERT_TRUE(s.running_after(100));
        }
        // Read after the run has settled and before the stop, as this is the state the run has to
        // return to. It is read afresh in every round.
        termios taken = s.settings();
        s.signal(SIGTSTP);
        ASSERT_TRUE(s.wait_stopped()) << "stop " << i + 1 << "\n" << s.screen();
        // This check belongs between the stop and the continue, since after resume() the run takes
        // its own settings again.
        EXPECT_TRUE(same_settings(s.settings(), s.settings_before())) << "stopped with the program's settings";
        s.resume();
        // Besides showing that the run survived the continue, this gives it time to set the
        // terminal again before the settings are compared.
        ASSERT_TRUE(s.running_after(200));
        EXPECT_TRUE(same_settings(s.settings(), taken)) << "continued without the program's settings";
    }
    s.type(e.keys.back());
    EXPECT_EQ(s.wait_exit(), 0) << s.screen();
    EXPECT_EQ(s.screen(), e.screen);
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// In the line rows the digits typed around the stops must join to 123, which has more than two
// digits. If the 12 typed before the stop were lost, the program would read 3 and print the other
// message. The 3\rq at the end finishes the line and also answers the key wait.
const Stop stops[] = {
    {"InTheKeyWait", {"5\r", "q"}, true, "Enter an integer number\r\n5\r\nYour number is smaller than 100\r\n\r\n"},
    {"TwiceInTheKeyWait", {"5\r", "", "q"}, true,
     "Enter an integer number\r\n5\r\nYour number is smaller than 100\r\n\r\n"},
    {"WhileALineIsRead", {"12", "3\rq"}, false,
     "Enter an integer number\r\n123\r\nYour number contains more than two digits\r\n"},
    {"TwiceWhileALineIsRead", {"1", "2", "3\rq"}, false,
     "Enter an integer number\r\n123\r\nYour number contains more than two digits\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Stops, StoppedAndContinued, testing::ValuesIn(stops),
                         [](const auto& info) { return std::string(info.param.name); });

// Settings the user changes while the run is stopped are followed once it is
// continued, and are the ones put back at the end.
struct Change {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(termios&);
    const char* keys_after;  // typed once continued; "12" was typed before the stop
    const char* screen;
};

void PrintTo(const Change& e, std::ostream* os) { *os << e.name; }

class ChangedWhileStopped : public testing::TestWithParam<Change> {};

// The test plays the user's part: it changes the terminal's settings while the run is stopped,
// then checks that the run edits by them and leaves them behind.
TEST_P(ChangedWhileStopped, IsFollowedAndPutBack)
{
    const Change& e = GetParam();
    Session s("two_digit_check", as_job());
    ASSERT_TRUE(s.wait_for("Enter an integer number\r\n"));
    s.type("12");
    ASSERT_TRUE(s.running_after(100));
    s.signal(SIGTSTP);
    ASSERT_TRUE(s.wait_stopped()) << s.screen();
    // Read only once the run has stopped, when the terminal is back to the user's settings; any
    // earlier, the change would be made to the program's own.
    termios user = s.settings();
    e.change(user);
    // The new settings must be in place before the continue, which is when the run looks at them.
    s.set_settings(user);
    s.resume();
    ASSERT_TRUE(s.running_after(200));
    s.type(e.keys_after);
    EXPECT_EQ(s.wait_exit(), 0) << s.screen();
    EXPECT_EQ(s.screen(), e.screen);
    // The comparison is with the changed settings, not with settings_before(), which no longer
    // holds what the user wants.
    EXPECT_TRUE(same_settings(s.settings(), user)) << "the settings from before the stop were put back";
}

// With echo off, the 3 and the line end do not show, so the message follows the 12 directly, yet
// the program still reads 123. With # as the erase key, #3 turns 12 into 13, which is smaller than
// 100.
const Change changes[] = {
    {"EchoSwitchedOff", [](termios& t) { t.c_lflag &= ~static_cast<tcflag_t>(ECHO); }, "3\rq",
     "Enter an integer number\r\n12Your number contains more than two digits\r\n"},
    {"AnotherEraseKey", [](termios& t) { t.c_cc[VERASE] = '#'; }, "#3\rq",
     "Enter an integer number\r\n12\b \b3\r\nYour number is smaller than 100\r\n\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Settings, ChangedWhileStopped, testing::ValuesIn(changes),
                         [](const auto& info) { return std::string(info.param.name); });

// A continue with no stop before it changes nothing: the program's own
// settings are not taken for the user's.
TEST(Terminal, AContinueWithNoStopChangesNothing)
{
    Session s("two_digit_check");
    ASSERT_TRUE(s.wait_for("Enter an integer number\r\n"));
    s.type("1");
    ASSERT_TRUE(s.running_after(100));
    termios taken = s.settings();
    s.signal(SIGCONT);
    ASSERT_TRUE(s.running_after(200));
    EXPECT_TRUE(same_settings(s.settings(), taken));
    s.type("2\rq");
    EXPECT_EQ(s.wait_exit(), 0) << s.screen();
    EXPECT_EQ(s.screen(), "Enter an integer number\r\n12\r\nYour number is smaller than 100\r\n\r\n");
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// Every way a run can end leaves the terminal as it was.
struct Ending {
    const char* name;
    const char* program;
    // An empty string means that there is no text to wait for, and the test waits for wait_ready()
    // instead.
    const char* prompt;  // waited for before the keys are typed
    const char* keys;
    int signal;  // sent once the program waits, or 0
    // An ending by a signal gives 128 plus its number, so SIGTERM, 15, gives 143.
    int status;
    // The value for C16_DATA_SPACE in the program's environment; with nullptr the test does not
    // set it. The defaults from here on let most rows stop after the status.
    const char* data_space = nullptr;
    const char* stdin_text = "";  // standard input is a file of these bytes
    bool broken_pipe = false;     // standard output is a pipe nobody reads
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class TerminalEnding : public testing::TestWithParam<Ending> {};

// The run is started as the row says, brought to its wait, and ended by keys, by a signal or by
// itself. The settings are compared only after the exit, when all putting back must be done.
TEST_P(TerminalEnding, LeavesTheTerminalAsItWas)
{
    const Ending& e = GetParam();
    terminal::Start start;
    if (e.data_space) start.env["C16_DATA_SPACE"] = e.data_space;
    start.stdin_text = e.stdin_text;
    start.stdout_broken_pipe = e.broken_pipe;
    Session s(e.program, start);
    if (*e.prompt) {
        ASSERT_TRUE(s.wait_for(e.prompt)) << s.screen();
    } else {
        ASSERT_TRUE(s.wait_ready()) << s.screen();
    }
    s.type(e.keys);
    if (e.signal) {
        // The pause lets the run take the keys and reach its wait, so that the signal finds the
        // terminal in the program's settings.
        ASSERT_TRUE(s.running_after(300));
        s.signal(e.signal);
    }
    EXPECT_EQ(s.wait_exit(), e.status) << s.screen();
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// CtrlC ends the run through the keyboard, while the rows with a signal send it from outside.
// TermDuringTheKeyWait first types a whole line, which moves the run past its read. BrokenPipe has
// no prompt because its output goes to the pipe and not to the screen, and it spells out nullptr
// and "" only to reach the last field.
const Ending endings[] = {
    {"NormalEnd", "two_digit_check", "number\r\n", "5\rq", 0, 0},
    {"Exit", "buffer_resize", "malloc failed.", "", 0, 1, "4096"},
    {"FaultEnding", "reciprocal_sum", "Enter value of n\r\n", "0\r", 0, 3},
    {"CtrlC", "two_digit_check", "number\r\n", "\x03", 0, 128 + SIGINT},
    {"TermWhileReadingALine", "two_digit_check", "number\r\n", "", SIGTERM, 128 + SIGTERM},
    {"HangupWhileReadingALine", "two_digit_check", "number\r\n", "", SIGHUP, 128 + SIGHUP},
    {"TermDuringTheKeyWait", "two_digit_check", "number\r\n", "5\r", SIGTERM, 128 + SIGTERM},
    {"AlarmWhileReadingALine", "two_digit_check", "number\r\n", "", SIGALRM, 128 + SIGALRM},
    {"User1WhileReadingALine", "two_digit_check", "number\r\n", "", SIGUSR1, 128 + SIGUSR1},
    {"CpuLimitWhileReadingALine", "two_digit_check", "number\r\n", "", SIGXCPU, 128 + SIGXCPU},
    {"BrokenPipe", "interest_by_year", "", "1 0 32767\r", 0, 128 + SIGPIPE, nullptr, "", true},
};

INSTANTIATE_TEST_SUITE_P(Endings, TerminalEnding, testing::ValuesIn(endings),
                         [](const auto& info) { return std::string(info.param.name); });

// With standard input redirected the terminal is left alone until the key
// wait, which still reads it; a signal during the wait puts it back.
TEST(Terminal, TermDuringTheKeyWaitWithInputRedirected)
{
    terminal::Start start;
    start.stdin_text = "5\n";
    Session s("two_digit_check", start);
    ASSERT_TRUE(s.wait_for("Your number is smaller than 100\r\n\r\n")) << s.screen();
    ASSERT_TRUE(s.wait_for_key_wait());
    // This shows that the key wait has changed the terminal by now; without it the last check
    // would also pass for a run that had not touched the terminal.
    EXPECT_FALSE(same_settings(s.settings(), s.settings_before()));
    s.signal(SIGTERM);
    EXPECT_EQ(s.wait_exit(), 128 + SIGTERM);
    EXPECT_TRUE(same_settings(s.settings(), s.settings_before()));
}

// The echo goes to the terminal and the program's output to the file, so neither may turn up in
// the other.
TEST(Terminal, OutputRedirectedWhileTheKeyboardIsATerminal)
{
    terminal::Start start;
    start.stdout_file = "out.txt";
    Session s("two_digit_check", start);
    // The line is typed without waiting for the prompt, which goes to the file and would not
    // appear on the screen.
    s.type("5\r");
    ASSERT_TRUE(s.wait_for("5\r\n"));
    EXPECT_TRUE(s.running_after(300)) << "the key wait did not wait";
    s.type("z");
    EXPECT_EQ(s.wait_exit(), 0);
    // The file is read after the exit, when the output is complete, and in binary mode, so that
    // its line ends are compared byte for byte.
    std::ifstream in(s.folder() + "/out.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "Enter an integer number\r\nYour number is smaller than 100\r\n\r\n");
    EXPECT_EQ(s.screen(), "5\r\n");
}

}  // namespace
