#pragma once
// The text of a file window's list entry (FileListItem) and the way back from an
// entry to the file name it stands for. The list orders entries by their text, so
// a number-order entry starts with the zero-padded number and a name-order entry
// with the blank before the name.
#include <optional>
#include <string>
#include <string_view>

namespace qv {

enum class ListOrder { Number, Name, Ad };

// Between the name and the number of a name-order entry, in every window (tea too).
inline constexpr std::string_view kNameOrderSeparator = "/ Coffee Number ";

// The sort button always names the other order.
inline constexpr std::string_view kSortByNameCaption = "Sort Recipes By Name";      // list in number order
inline constexpr std::string_view kSortByNumberCaption = "Sort Recipes By Number";  // list in name order
ListOrder recipeOrderOfSortCaption(std::string_view caption);

// The entry of file name f in a window whose recipe numbers are `width` digits.
// A name too short for its cut is listed whole: the entry opens the file kept
// behind it, never a name rebuilt from its text.
std::string fileListItem(std::string_view fileName, ListOrder order, int width);

// The file name an entry stands for; nullopt when a name-order entry has no separator.
std::optional<std::string> fileNameOfListItem(std::string_view entry, ListOrder order, int width);

}  // namespace qv
