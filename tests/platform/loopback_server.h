/*
 * Serves canned answers from inside the test process, so fetches need no outside network. An
 * acceptor thread hands each connection to a worker, which reads the request, looks its path up in
 * the route table and sends the head, a blank line and the body. One mutex guards both the routes
 * and the worker list, and an atomic flag cuts stalls short at shutdown.
 */
#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the fetch tests: each route answers with fixed
// bytes, optionally after a delay or never finishing. One thread per connection; all joined
// when the server goes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform_test {

class LoopbackServer {
 public:
  struct Route {
    std::string head;  // status line and headers, without the blank line
    std::string body;
    int stall_ms = 0;  // wait this long after the headers before the body
  };

  LoopbackServer() {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port, which getsockname reads back below, so test runs
    // side by side do not collide.
    addr.sin_port = 0;
    ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, once the port is known and every member, including those declared after the
    // thread, has been constructed.
    acceptor_ = std::thread([this] { accept_loop(); });
  }

  ~LoopbackServer() {
    // The flag comes first, so that stalled workers stop waiting. On Linux it is the shutdown that
    // wakes a blocked accept(). The acceptor is joined before the workers are walked, so the list
    // no longer grows.
    stop_ = true;
    ::shutdown(listen_fd_, SHUT_RDWR);
    ::close(listen_fd_);
    acceptor_.join();
    std::lock_guard<std::mutex> lock(mu_);
    for (auto& t : workers_) t.join();
  }

  void route(const std::string& path, Route r) {
    std::lock_guard<std::mutex> lock(mu_);
    routes_[path] = std::move(r);
  }
  static Route ok(const std::string& body, const std::string& type = "image/png") {
    return {"HTTP/1.0 200 OK\r\nContent-Type: " + type +
                "\r\nContent-Length: " + std::to_string(body.size()),
            body};
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void accept_loop() {
    while (!stop_) {
      int fd = ::accept(listen_fd_, nullptr, nullptr);
      if (fd < 0) return;
      std::lock_guard<std::mutex> lock(mu_);
      workers_.emplace_back([this, fd] { serve(fd); });
    }
  }

  void serve(int fd) {
    std::string req;
    char buf[1024];
    // A request may arrive in pieces, so this reads on until the blank line that ends its headers,
    // or until the client closes.
    while (req.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.append(buf, size_t(n));
    }
    std::string path;
    size_t sp = req.find(' ');
    // In "GET /icon.png HTTP/1.1" the spaces are at 3 and 13, so the path is the 9 characters from
    // index 4.
    if (sp != std::string::npos) path = req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
    Route r{"HTTP/1.0 404 Not Found\r\nContent-Length: 9", "not found"};
    {
      // The route is copied, so the lock is not held through the stall and the sends.
      std::lock_guard<std::mutex> lock(mu_);
      auto it = routes_.find(path);
      if (it != routes_.end()) r = it->second;
    }
    send_all(fd, r.head + "\r\n\r\n");
    for (int waited = 0; waited < r.stall_ms && !stop_; waited += 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    send_all(fd, r.body);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
  }

  static void send_all(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
      // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
      // has hung up into an error return instead of a SIGPIPE that would end the test process.
      ssize_t n = ::send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += size_t(n);
    }
  }

  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::mutex mu_;
  std::vector<std::thread> workers_;
  std::map<std::string, Route> routes_;
};

}  // namespace platform_test
