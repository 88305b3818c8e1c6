/*
 * Cuts a file name by position to make its list entry, and rebuilds the name by finding the
 * separator, so the way back ignores the width.
 */
#include "files/file_list_item.h"

#include <cstddef>

#include "platform/text.h"

namespace qv {

namespace {

constexpr std::size_t kExtensionLength = 4;  // ".txt", or whatever four characters end the name

}  // namespace

// Any caption but the by-name one counts as name order.
ListOrder recipeOrderOfSortCaption(std::string_view caption) {
  return caption == kSortByNameCaption ? ListOrder::Number : ListOrder::Name;
}

std::string fileListItem(std::string_view fileName, ListOrder order, int width) {
  const std::size_t w = static_cast<std::size_t>(width);
  switch (order) {
    case ListOrder::Number:
    case ListOrder::Ad:
      if (fileName.size() < kExtensionLength) return std::string(fileName);
      return std::string(fileName.substr(0, fileName.size() - kExtensionLength));
    case ListOrder::Name:
      break;
  }
  // The sizes are unsigned, so a shorter name would wrap the length below. With width 3, "012
  // Mocha.txt" becomes " Mocha/ Coffee Number 012".
  if (fileName.size() < w + kExtensionLength) return std::string(fileName);
  std::string item(fileName.substr(w, fileName.size() - w - kExtensionLength));
  item += kNameOrderSeparator;
  item += fileName.substr(0, w);
  return item;
}

std::optional<std::string> fileNameOfListItem(std::string_view entry, ListOrder order, int /*width*/) {
  if (order != ListOrder::Name) return std::string(entry) + ".txt";
  const std::size_t at = entry.find(kNameOrderSeparator);
  if (at == std::string_view::npos) return std::nullopt;
  // Trim drops the blank the name part kept from the cut; the one blank put back below gives "012
  // Mocha.txt" again.
  const std::string number = Trim(entry.substr(at + kNameOrderSeparator.size()));
  const std::string name = Trim(entry.substr(0, at));
  return number + " " + name + ".txt";
}

}  // namespace qv
