/*
 * Tests the transcript in three parts: events rendered as one JSON object per line, values encoded
 * as exact JSON, and a global active transcript. Record appends to a given Transcript directly,
 * while RecordEvent goes to whichever transcript the innermost live ScopedTranscript made active,
 * or nowhere. StreamTo gives a transcript a sink, a keep filter and a send filter, and
 * TranscriptWants reports whether the active transcript would take a kind at all.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ui/transcript.h"

namespace kenvar::ui {
namespace {

namespace kind = transcript_kind;

// Render writes the kind first and then the fields in the order given to Record, escaping strings;
// a quote inside the text becomes \".
TEST(TranscriptRender, HostTrafficOneEventPerLineFieldsInRecordedOrder) {
  Transcript transcript;
  transcript.Record(kind::kCommandPosted, {{"id", 3}, {"text", "BO"}});
  transcript.Record(kind::kCommandCompleted, {{"id", 3}});
  transcript.Record(kind::kMessageBox, {{"number", 113092},
                                        {"text", "Error 5000: \"touch failed\" in state 5"},
                                        {"options", 16},
                                        {"title", "Kenvar"},
                                        {"answer", 1}});
  transcript.Record(kind::kInstructions,
                    {{"lines", std::vector<std::string>{"MOVE/1,2,3", "WM XI0"}}});
  transcript.Record(kind::kAgentComplete, {{"cancelled", false}});
  EXPECT_EQ(transcript.Render(),
            "{\"kind\":\"command posted\",\"id\":3,\"text\":\"BO\"}\n"
            "{\"kind\":\"command completed\",\"id\":3}\n"
            "{\"kind\":\"message box\",\"number\":113092,"
            "\"text\":\"Error 5000: \\\"touch failed\\\" in state 5\",\"options\":16,"
            "\"title\":\"Kenvar\",\"answer\":1}\n"
            "{\"kind\":\"instructions\",\"lines\":[\"MOVE/1,2,3\",\"WM XI0\"]}\n"
            "{\"kind\":\"agent complete\",\"cancelled\":false}\n");
}

// Pairs a value with the exact JSON text that AppendJson must produce for it.
struct ValueCase {
  TranscriptValue value;
  std::string json;
};

TEST(TranscriptRender, ValuesAreExactAndValidJson) {
  const std::vector<ValueCase> cases = {
      {true, "true"},
      {-42, "-42"},
      {std::size_t{4'000'000'000}, "4000000000"},
      {0.1, "0.1"},  // shortest form that reads back exactly, no 0.1000000000000000055
      {25.4, "25.4"},
      {1e-300, "1e-300"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {"tab\there\nnew line \\ \x01", "\"tab\\there\\nnew line \\\\ \\u0001\""},
      {"Ø 12 µm", "\"Ø 12 µm\""},  // UTF-8 passes through
      {std::vector<std::string>{}, "[]"},
  };
  for (const ValueCase& c : cases) {
    std::string out;
    // AppendJson appends to out, so each case starts from an empty string.
    c.value.AppendJson(out);
    EXPECT_EQ(out, c.json);
  }
}

TEST(ActiveTranscript, RecordsOnlyWhileScopedAndRestoresThePreviousOne) {
  // With no active transcript, RecordEvent drops the event.
  RecordEvent(kind::kFileWritten, {{"path", "/tmp/lost.csv"}});  // nobody records: dropped
  Transcript outer, inner;
  {
    ScopedTranscript recording(outer);
    RecordEvent(kind::kFileWritten, {{"path", "/parts/a.csv"}});
    {
      // The nested scope redirects events to inner. When it ends, outer is active again, and once
      // both scopes end no transcript is active.
      ScopedTranscript nested(inner);
      RecordEvent(kind::kAgentComplete, {{"cancelled", true}});
    }
    RecordEvent(kind::kCommandAborted, {{"id", 7}});
  }
  EXPECT_EQ(ActiveTranscript(), nullptr);
  EXPECT_EQ(outer.Render(),
            "{\"kind\":\"file written\",\"path\":\"/parts/a.csv\"}\n"
            "{\"kind\":\"command aborted\",\"id\":7}\n");
  // inner holds only the agent-complete event.
  EXPECT_EQ(inner.Entries().size(), 1u);
}

// A streamed transcript sends its sink only the kinds it asks for and keeps
// only the kinds it keeps; an entry neither would take is not made at all.
TEST(TranscriptStream, SendsAndKeepsOnlyTheKindsAskedForAndMakesNoOther) {
  // The second argument chooses the kinds kept in the transcript and the third the kinds sent to
  // the sink. A kind matching neither is reported as unwanted and no entry is made for it.
  Transcript transcript;
  std::vector<std::string> sent;
  transcript.StreamTo([&](const TranscriptEntry& entry) { sent.push_back(entry.kind); },
                      [](std::string_view k) { return k == kind::kAgentComplete; },
                      [](std::string_view k) { return k == kind::kCommandPosted; });
  const ScopedTranscript active(transcript);
  struct Case {
    std::string_view kind;
    bool wanted;
  };
  for (const Case& c : {Case{kind::kCommandPosted, true}, Case{kind::kCommandCompleted, false},
                        Case{kind::kInstructions, false}, Case{kind::kAgentComplete, true}}) {
    EXPECT_EQ(TranscriptWants(c.kind), c.wanted) << c.kind;
    RecordEvent(c.kind, {{"id", 1}});
  }
  // Command posted reached the sink but was not kept; agent complete was kept but not sent.
  EXPECT_EQ(sent, (std::vector<std::string>{"command posted"}));
  EXPECT_EQ(transcript.Render(), "{\"kind\":\"agent complete\",\"id\":1}\n");
}

TEST(TranscriptStream, WithNoneActiveNothingIsWanted) {
  // Without an active transcript, every kind is unwanted.
  EXPECT_FALSE(TranscriptWants(kind::kCommandPosted));
}

}  // namespace
}  // namespace kenvar::ui
