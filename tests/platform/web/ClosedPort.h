#pragma once
// A port on 127.0.0.1 where nothing listens: bound, never listened on, closed,
// so a connection to it is refused at once.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace web_test {

inline int closedPort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  return ntohs(a.sin_port);
}

}  // namespace web_test
