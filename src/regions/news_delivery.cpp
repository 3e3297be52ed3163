// Delivering news items into the regions' news lists. Stand-in: the news lists do not exist yet.
#include "regions/news_list.h"

void CNewsList::Deliver(CWorld&, std::unique_ptr<CNewsList>, int) {}
