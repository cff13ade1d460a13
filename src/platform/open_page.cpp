/*
 * Checks an address by its scheme and characters before handing it to the launcher, so a
 * replacement launcher gets only addresses that passed too; a refusal and a failed launch are both
 * logged and return false.
 */
#include "platform/open_page.h"

#include <SDL.h>

#include <cctype>

namespace platform {

PageOpener::PageOpener(Log log, Launcher launcher)
    : log_(log ? std::move(log) : no_log()), launcher_(std::move(launcher)) {
  if (!launcher_) {
    launcher_ = [](const std::string& url, std::string* why) {
      if (SDL_OpenURL(url.c_str()) == 0) return true;
      if (why) *why = SDL_GetError();
      return false;
    };
  }
}

bool PageOpener::allowed_address(const std::string& url) {
  std::string head;
  for (size_t i = 0; i < url.size() && i < 8; ++i) {
    head += char(std::tolower(static_cast<unsigned char>(url[i])));
  }
  size_t rest;
  if (head.rfind("https://", 0) == 0) {
    rest = 8;
  } else if (head.rfind("http://", 0) == 0) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() <= rest) return false;  // no host
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;  // spaces and control characters never pass
  }
  return true;
}

bool PageOpener::open(const std::string& url) {
  if (!allowed_address(url)) {
    log_("page not opened: \"" + url + "\" is not an http or https address");
    return false;
  }
  std::string why;
  if (!launcher_(url, &why)) {
    log_("page " + url + " could not be opened: " + why);
    return false;
  }
  return true;
}

}  // namespace platform
