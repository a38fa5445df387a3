#pragma once
// An HTTP server that a slow or greedy client cannot tie up: a fixed pool of
// workers, each request (head and body) must arrive whole within a deadline
// and within a byte budget, an idle kept-alive connection is dropped, and a
// body announced above the limit is answered 413 without being read. The
// port is bound exclusively: a second server on a port in use fails.
#include <httplib.h>

#include "ladder_server/HttpGuards.h"

namespace game {


class GuardedHttpServer : public httplib::Server {
 public:
  explicit GuardedHttpServer(HttpGuards guards = {});
  // After binding: the library listens with a queue of 5, so that fifty
  // clients connecting at once see dropped connections retried a second later.
  void widenBacklog();

 private:
  bool process_and_close_socket(socket_t sock) override;
  HttpGuards guards_;
};

}  // namespace game
