// The message-check protocol: the check decides, the buffer and the print
// follow; the family supplies the check's arguments 4 to 8 from the host.
#include "runtime/message.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"

namespace {

namespace msg = trv::msg;
using trv::host::name8;

// Six characters are padded to eight, which is why the check is later seen to receive two trailing
// blanks.
constexpr auto kRoutine = name8("GMNRTL");

// Each test starts from a reset host and a marked message buffer. With no policy installed the
// simulated check answers that a message is due, so only tests of the refusing case set one.
class MessageProtocol : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    // 800 bytes are ten lines of 80 characters. The '#' filling tells untouched lines from lines
    // written as blanks.
    std::memset(WDL_ERROUT, '#', 800);
  }
  static std::string buffer_line(int k) {
    return std::string(reinterpret_cast<const char*>(WDL_ERROUT) + 80 * (k - 1), 80);
  }
  // The five values all differ, so two arguments handed over in the wrong order would be noticed.
  static msg::Family family() { return msg::Family{3, -99999, 0, 1, 2}; }
};

TEST_F(MessageProtocol, CheckAnsweringZeroLeavesTheBufferAndPrintsNothing) {
  hostsim::set_message_policy([](const hostsim::CheckCall&) { return 0; });
  EXPECT_FALSE(msg::issue(kRoutine, 5, 2, family(), "6X \"NOT DUE\" I3", 7));
  {
    // Constructing the message is what asks the check. The refusal is remembered, so the later
    // write and print do nothing and the line count stays 0.
    msg::Message m(kRoutine, 4, 1, family());
    EXPECT_FALSE(m);
    m.write("6X \"NOT DUE EITHER\"");
    m.print();
    EXPECT_EQ(m.lines(), 0);
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(WDL_ERROUT), 800), std::string(800, '#'));
  EXPECT_TRUE(hostsim::printed_messages().empty());
  // One call comes from issue and one from the constructor. The assertion also guards the indexing
  // that follows.
  ASSERT_EQ(hostsim::check_calls().size(), 2u);
  const auto& c = hostsim::check_calls()[0];
  EXPECT_EQ(c.routine, "GMNRTL  ");
  EXPECT_EQ(c.cls, 5);
  EXPECT_EQ(c.number, 2);
  EXPECT_EQ(c.level, 3);
  EXPECT_EQ(c.q1, -99999);
  EXPECT_EQ(c.q2, 0);
  EXPECT_EQ(c.flag, 1);
  EXPECT_EQ(c.heading, 2);
}

TEST_F(MessageProtocol, AMessageWrittenRegardlessAsksTheCheckButIgnoresItsAnswer) {
  hostsim::set_message_policy([](const hostsim::CheckCall&) { return 0; });
  {
    // The check still sees the message's arguments although its zero answer is overridden. No
    // print call is made here; leaving the scope prints the line.
    msg::Message m(kRoutine, 1, 8, family(), msg::regardless);
    EXPECT_TRUE(m);
    m.write("6X \"CONTINUED\"");
  }
  ASSERT_EQ(hostsim::check_calls().size(), 1u);
  EXPECT_EQ(hostsim::check_calls()[0].number, 8);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].lines, std::vector<std::string>{"      CONTINUED"});
}

TEST_F(MessageProtocol, DueMessageFillsBlankPaddedLinesFromLineOneAndPrintsTheirCount) {
  EXPECT_TRUE(msg::issue(kRoutine, 5, 2, family(), "6X \"FIRST\" I3 / 6X \"SECOND\"", 42));
  // Six blanks, FIRST and the three-character field make 14 characters, and 66 blanks complete the
  // line of 80.
  EXPECT_EQ(buffer_line(1), "      FIRST 42" + std::string(66, ' '));
  EXPECT_EQ(buffer_line(2), "      SECOND" + std::string(68, ' '));
  EXPECT_EQ(buffer_line(3), std::string(80, '#'));  // beyond the message: untouched
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  // The captured print holds the lines without the padding that the buffer carries.
  EXPECT_EQ(hostsim::printed_messages()[0].lines,
            (std::vector<std::string>{"      FIRST 42", "      SECOND"}));
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

TEST_F(MessageProtocol, SecondWriteContinuesOnTheLineAfterTheLastAndOnePrintCoversBoth) {
  {
    msg::Message m(kRoutine, 4, 1, family());
    ASSERT_TRUE(m);
    m.write("6X \"ONE\" / 6X \"TWO\"");
    m.write("6X \"THREE\"");
    EXPECT_EQ(m.lines(), 3);
    m.print();
    m.print();  // printing is once per message
  }
  // Two explicit prints and the end of the scope together still yield one printed message.
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].lines,
            (std::vector<std::string>{"      ONE", "      TWO", "      THREE"}));
}

TEST_F(MessageProtocol, MessageGoingOutOfScopeUnprintedIsPrinted) {
  {
    msg::Message m(kRoutine, 4, 1, family());
    m.write("6X \"LEFT UNPRINTED\"");
  }
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].lines, std::vector<std::string>{"      LEFT UNPRINTED"});
}

TEST_F(MessageProtocol, NeverMoreThanTenLines) {
  {
    msg::Message m(kRoutine, 4, 1, family());
    // The slash ends each value's record and reversion then starts another, leaving an empty line
    // after every value. Ten lines therefore hold the values 1 to 5, and the later write finds no
    // room.
    m.write("(6X, I2, /)", 1, 2, 3, 4, 5, 6, 7, 8);  // 8 items, 16 records
    m.write("6X \"MORE\"");
    EXPECT_EQ(m.lines(), 10);
  }
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  const auto& lines = hostsim::printed_messages()[0].lines;
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "       1");
  EXPECT_EQ(lines[1], "");
  // Index 8 is the ninth line, which holds the fifth value because values and empty lines
  // alternate.
  EXPECT_EQ(lines[8], "       5");
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

// Each family reads its words from the host at the call.
TEST_F(MessageProtocol, FamiliesHandTheCheckTheirHostWords) {
  // The words must be set before the table below is built, because the family functions read them
  // there. Each index gets its own value, so a family reading the wrong word fails.
  hostsim::set_global_word(6, 61);
  hostsim::set_global_word(11, 111);
  hostsim::set_global_word(18, 181);
  hostsim::set_global_word(45, 451);
  hostsim::set_global_word(46, 461);
  hostsim::set_global_word(8, -777);
  hostsim::set_area_word(WDL_ERRTWO, 20, 201);
  hostsim::set_area_word(WDL_ERRTWO, 54, 541);
  hostsim::set_area_word(WDL_ERRTWO, 55, 551);
  hostsim::set_area_word(WDL_PPRIV, 7, 71);
  // Families that accept this argument pass it on as the level; the others take their level from
  // global word 6, 11 or 18.
  constexpr int kdiag = 4;
  struct Expect {
    const char* name;
    msg::Family family;
    int level, q1, q2, flag, heading;
  };
  const Expect table[] = {
      {"activity", msg::activity_family(kdiag), kdiag, -777, 0, 1, 201},
      {"unifac", msg::unifac_family(kdiag), kdiag, 541, 551, 1, 201},
      {"electrolyte", msg::electrolyte_family(kdiag), kdiag, 71, 0, 1, 201},
      {"viscosity", msg::viscosity_family(kdiag), kdiag, -777, 0, 1, 2},
      {"viscosity mixture", msg::viscosity_mixture_family(kdiag), kdiag, 541, 551, 1, 2},
      {"set-up", msg::setup_family(), 61, -777, 0, 1, 2},
      {"FH01I symmetry", msg::fh_symmetry_family(), 111, -777, 0, 1, 2},
      {"GMFHI symmetry", msg::gmfh_symmetry_family(), 111, -777, 0, 1, 201},
      {"POLYMERS semantics", msg::polsem_family(), 61, -777, 0, 0, 2},
      {"kinetics entry", msg::kinetics_entry_family(), 61, 461, -777, 0, 2},
      {"kinetics core", msg::kinetics_core_family(), 181, 451, -777, 0, 2},
      {"phase split", msg::phase_split_family(), 181, -777, 0, 0, 2},
  };
  for (const Expect& e : table) {
    // Captures are emptied for each family so that the first recorded check call is the one just
    // made.
    hostsim::clear_captures();
    msg::issue(kRoutine, 3, 9, e.family, "6X \"X\"");
    ASSERT_EQ(hostsim::check_calls().size(), 1u) << e.name;
    const auto& c = hostsim::check_calls()[0];
    EXPECT_EQ(c.level, e.level) << e.name;
    EXPECT_EQ(c.q1, e.q1) << e.name;
    EXPECT_EQ(c.q2, e.q2) << e.name;
    EXPECT_EQ(c.flag, e.flag) << e.name;
    EXPECT_EQ(c.heading, e.heading) << e.name;
  }
}

}  // namespace
