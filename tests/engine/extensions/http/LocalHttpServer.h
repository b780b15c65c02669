#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace enginetest {

// A Python HTTP server on 127.0.0.1 at an ephemeral port, run from a
// temporary folder. Every request line it receives is logged to a file there.
class LocalHttpServer {
public:
    LocalHttpServer() {
        if (!m_folder.valid() || !testsupport::hasProgram("python3")) {
            return;
        }
        m_folder.write("server.py", kScript);
        const std::string script = m_folder.file("server.py");
        const std::string errors = m_folder.file("server.err");
        char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                        const_cast<char*>(m_folder.path().c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, "python3", &actions, nullptr, argv, environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        if (m_pid <= 0) {
            return;
        }
        // The server writes its port once it listens.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string port = m_folder.read("port");
            if (!port.empty() && port.back() == '\n') {
                m_port = std::atoi(port.c_str());
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    ~LocalHttpServer() {
        if (m_pid <= 0) {
            return;
        }
        kill(m_pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool running() const { return m_port > 0; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // The request lines received so far, "METHOD /path" one a line.
    std::string requestLog() const { return m_folder.read("requests.log"); }
    bool received(const std::string& path) const {
        return requestLog().find(" " + path + "\n") != std::string::npos;
    }

private:
    static constexpr const char* kScript = R"PY(
import http.server, os, sys, time

folder = sys.argv[1]
log = open(os.path.join(folder, 'requests.log'), 'a', buffering=1)

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def reply(self, code, payload=b'', headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header('Content-Length', str(len(payload)))
        self.end_headers()
        self.wfile.write(payload)

    def serve(self, method):
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length) if length else b''
        log.write('%s %s\n' % (method, self.path))
        parts = self.path.split('/')
        try:
            if parts[1] == 'echo':
                dump = ('%s %s\n' % (method, self.path)).encode()
                for name, value in self.headers.items():
                    dump += ('%s: %s\n' % (name, value)).encode()
                self.reply(200, dump + b'\n' + body)
            elif parts[1] == 'status':
                code = int(parts[2])
                self.reply(code, b'' if code == 204 else ('status %d' % code).encode())
            elif parts[1] == 'redirect':
                self.reply(302, b'moved', [('Location', '/echo/redirected')])
            elif parts[1] == 'redirect-to':
                self.reply(302, b'moved', [('Location', self.path[len('/redirect-to/'):])])
            elif parts[1] == 'slow':
                time.sleep(int(parts[2]) / 1000.0)
                self.reply(200, b'slow')
            elif parts[1] == 'stream':
                # No length: the body ends when the connection closes.
                left = int(parts[2])
                self.send_response(200)
                self.send_header('Connection', 'close')
                self.end_headers()
                self.close_connection = True
                block = b'x' * (1 << 20)
                while left > 0:
                    self.wfile.write(block[:min(left, len(block))])
                    left -= len(block)
            elif parts[1] == 'declared':
                self.send_response(200)
                self.send_header('Content-Length', parts[2])
                self.send_header('Connection', 'close')
                self.end_headers()
                self.close_connection = True
                self.wfile.write(b'x' * 1024)
            else:
                self.reply(404, b'unknown')
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def do_GET(self):
        self.serve('GET')

    def do_POST(self):
        self.serve('POST')

server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
with open(os.path.join(folder, 'port.tmp'), 'w') as out:
    out.write('%d\n' % server.server_address[1])
os.rename(os.path.join(folder, 'port.tmp'), os.path.join(folder, 'port'))
server.serve_forever()
)PY";

    testsupport::TemporaryFolder m_folder;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace enginetest
