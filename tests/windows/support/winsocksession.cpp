/*
 * Balances a successful WSAStartup for Winsock 2.2 with one WSACleanup.
 */
#include "winsocksession.h"

#include <winsock2.h>

WinsockSession::WinsockSession()
{
    WSADATA data;
    m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

WinsockSession::~WinsockSession()
{
    if (m_started)
        WSACleanup();
}
