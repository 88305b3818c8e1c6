#pragma once
// The LOCK questions a Write asks before anything goes out, and what a Write says
// when it cannot go out, word for word, for the tests of every writer.

namespace qv::test {

// A recipe or the constants card.
inline constexpr const char* kRecipeLockOff =
    "Writing Without LOCK Selected \rWill Allow An Overwrite In The Future \rDo You Want To Continue With The Write "
    "Operation?";
inline constexpr const char* kRecipeLockOn =
    "Writing With LOCK Selected \rWill Prevent Any Further Writes\rDo You Want To Continue With The Write Operation?";
// An ad card's first position.
inline constexpr const char* kFunnelOrCardLockOff =
    "Writing To A Funnel or Card Without LOCK Selected \rWill Allow To Be Overwrites In The Future \rDo You Want To "
    "Continue With The Write Operation?";
inline constexpr const char* kFunnelOrCardLockOn =
    "Writing To A Funnel or Card With LOCK Selected \rWill Prevent Any Further Writes\rDo You Want To Continue With "
    "The Write Operation?";
// An ad card's second position after the LOCK box changed.
inline constexpr const char* kCardLockOff =
    "Writing To A Card Without LOCK Selected \rWill Allow The Card To Be Overwritten In The Future \rDo You Want To "
    "Continue With The Write Operation?";
inline constexpr const char* kCardLockOn =
    "Writing To A Card With LOCK Selected \rWill Prevent Any Further Writes To This Card \rDo You Want To Continue "
    "With The Write Operation?";

// Told instead of a write while the writer still holds another frame.
inline constexpr const char* kWriterStillWriting =
    "A Funnel or Card Is Still Being Written\rPlace It On The Pellicor, or Wait Until That Write Ends, Then Write "
    "Again";

// An ad card started again after it was sent on to its second position: the
// status line says so, and the next Write tells the user to put the card back
// instead of writing.
inline constexpr const char* kCardStartsAgain = "Ad Card Starts Again At Position 1";
inline constexpr const char* kPutCardBack =
    "This Ad Is Written Again From Card Position 1\rPlace The Ad Card In Position 1 and Click WRITE AD";
inline constexpr const char* kPlaceCardAtPosition1 = "Place Ad Card In Position 1 and Click WRITE AD";

}  // namespace qv::test
