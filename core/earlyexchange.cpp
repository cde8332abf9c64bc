/*
 * Matches the url, then claims atomically, once.
 */
#include "earlyexchange.h"

#include <utility>

EarlyExchange::EarlyExchange(std::string url)
    : m_url(std::move(url))
{
}

bool EarlyExchange::claimFor(const std::string &url)
{
    // A mismatched url leaves the claim unspent.
    return url == m_url && !m_claimed.exchange(true);
}
