// The data-table text rows that many files use: one name for each, as Slots.h names the slots.
#pragma once

// Rows of the language table that QbFunc::getDataEnv reads. A row that only one file uses keeps
// its name there; a row used across files or layers is named here, and code passes the name.
namespace TextRow {
// The yes and no buttons of a question.
inline constexpr int kYes = 50;
inline constexpr int kNo = 51;
// The OK button of a message or a result.
inline constexpr int kOk = 81;
// An exchange's failure text when the server could not be reached or answered short.
inline constexpr int kUnanswered = 224;
// The army sync's failure, which ends the game; the figure list's unanswered text too.
inline constexpr int kSyncFailed = 512;
// The status line while the army sync is out.
inline constexpr int kSyncing = 470;
// The status line while any other exchange is out.
inline constexpr int kLoading = 477;
// The failure text of a reply that left out what the screen needs.
inline constexpr int kShortReply = 513;
// The second no button, of the offers that take a cost.
inline constexpr int kCancel = 649;
// Said when this phone cannot keep what an exchange changed.
inline constexpr int kNotKept = 685;
// A battle refused because none of its fighters can stand.
inline constexpr int kNoLivingFighter = 1201;
} // namespace TextRow
