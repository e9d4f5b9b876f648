// What the page's entry (page_main.cpp) lends to code linked beside it: the test page's console.
#pragma once

namespace lw {

class Session;

// The page's running session; null before it opens (or when it could not). Non-owning: the
// session lives as long as the page.
Session* PageSession();

}  // namespace lw
