/*
 * Starts a throwaway Python HTTP/1.1 server for the transfer tests and answers questions about
 * what it received by re-reading its log files. The constructor writes the script into a temporary
 * folder, launches it as a peer process and learns the listening port from a file the script
 * creates. Every query reads the logs afresh, so it reflects only what the server had written when
 * it is called. The path's first segment picks the server's behaviour, such as echoing,
 * redirecting, closing or resetting. When python3 or the folder is missing, the object stays inert
 * and running() is false.
 */
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/PeerProcess.h"
#include "tests/support/TestSupport.h"

namespace enginetest {

// A Python HTTP server on 127.0.0.1 at an ephemeral port, run from a
// temporary folder. Every request line it receives is logged to a file there,
// and again with the client's port, which tells the connections apart, as is
// the end of each connection. It keeps a connection open for the next request
// (HTTP/1.1) until a path says otherwise.
class LocalHttpServer {
public:
    LocalHttpServer() {
        // Without a usable folder or python3 nothing is started, m_port stays 0 and tests can
        // check running() before relying on the server.
        if (!m_folder.valid() || !testsupport::hasProgram("python3")) {
            return;
        }
        // The script must exist on disk before the process starts, because its path is the first
        // argument.
        m_folder.write("server.py", kScript);
        // The server writes its port once it listens.
        const std::string support = std::string(PROJECT_SOURCE_DIR) + "/tests/support";
        // The script reads the folder as argv[1] and the support directory as argv[2], where it
        // imports its lifeline module; Python's error output goes to server.err for diagnosis.
        if (m_process.start({m_folder.file("server.py"), m_folder.path(), support}, {}, m_folder.file("server.err"))) {
            // The script writes port.tmp and renames it to port, so the port file is never seen
            // half-written.
            m_port = m_process.waitForPort(m_folder.file("port"));
        }
    }

    // The object owns one running process and its folder, so copying is refused.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // True only once a positive port was read back, which happens only after a successful start.
    bool running() const { return m_port > 0; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // The request lines received so far, "METHOD /path" one a line.
    std::string requestLog() const { return m_folder.read("requests.log"); }
    // The search includes the space before and the newline after, so only whole paths match:
    // "/loop/1" does not match "GET /loop/10" or "GET /x/loop/1".
    bool received(const std::string& path) const {
        return requestLog().find(" " + path + "\n") != std::string::npos;
    }
    // Whether the connection from the client port has ended, closed by either side.
    bool ended(int port) const {
        // connections.log holds both "PORT METHOD PATH" arrival lines and "PORT ended" lines,
        // written by the handler's finally block whenever a connection's thread finishes.
        const std::string log = m_folder.read("connections.log");
        const std::string line = std::to_string(port) + " ended\n";
        // The line is accepted only at the start of the log or right after a newline, so port 5000
        // is not mistaken for "15000 ended".
        return log.compare(0, line.size(), line) == 0 || log.find("\n" + line) != std::string::npos;
    }
    // The client port of each arrival of the path, in order.
    std::vector<int> connectionsOf(const std::string& path) const {
        std::vector<int> ports;
        const std::string log = m_folder.read("connections.log");
        // Each line ends with " PATH", so a suffix match with the leading space selects the
        // arrivals of exactly that path and skips "ended" lines.
        const std::string suffix = " " + path;
        size_t start = 0;
        while (start < log.size()) {
            size_t end = log.find('\n', start);
            if (end == std::string::npos) {
                // A final line without a newline is still examined.
                end = log.size();
            }
            const std::string line = log.substr(start, end - start);
            // The line must be longer than the suffix so that a port precedes it; std::atoi then
            // stops at the first space, e.g. "51234 GET /echo/a" gives 51234.
            if (line.size() > suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
                ports.push_back(std::atoi(line.c_str()));
            }
            // After a trailing newline start passes the end of the log and the loop stops, so no
            // empty line is read.
            start = end + 1;
        }
        return ports;
    }

private:
    // Both logs are line-buffered so each line reaches the files as soon as it is written. The
    // body is read before logging, so a logged request has fully arrived. A ThreadingHTTPServer
    // serves each connection on its own thread, and port 0 asks the system for a free port. An
    // unknown first path segment gets a 404, and a broken pipe or reset while answering only
    // closes the connection.
    static constexpr const char* kScript = R"PY(
import http.server, os, socket, struct, sys, time, urllib.parse

folder = sys.argv[1]
sys.path.insert(0, sys.argv[2])
import peer_lifeline
peer_lifeline.watch()
log = open(os.path.join(folder, 'requests.log'), 'a', buffering=1)
connections = open(os.path.join(folder, 'connections.log'), 'a', buffering=1)

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    # Head and body are two writes: the body must not wait for the client's
    # delayed acknowledgement of the head on a kept connection.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def handle(self):
        try:
            super().handle()
        finally:
            connections.write('%d ended\n' % self.client_address[1])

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
        connections.write('%d %s %s\n' % (self.client_address[1], method, self.path))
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
            elif parts[1] == 'loop':
                # Redirects for ever, one step further each time.
                self.reply(302, b'again', [('Location', '/loop/%d' % (int(parts[2]) + 1))])
            elif parts[1] == 'hops':
                left = int(parts[2])
                target = '/hops/%d' % (left - 1) if left > 0 else '/echo/arrived'
                self.reply(302, b'hop', [('Location', target)])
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
            elif parts[1] == 'keep-alive':
                # Says how long it keeps the connection when idle.
                self.reply(200, b'kept', [('Keep-Alive', 'timeout=%s' % parts[2])])
            elif parts[1] == 'says-keep-alive':
                # Says the Keep-Alive header the next part spells, %-escaped.
                self.reply(200, b'said', [('Keep-Alive', urllib.parse.unquote(parts[2]))])
            elif parts[1] == 'one-answer':
                # Answers the first request of a connection and hangs up at the
                # next without a word, as a server does that closes its kept
                # connections without saying so and whose close reaches the
                # client only after its next request went out.
                if getattr(self, 'answered', False):
                    self.close_connection = True
                else:
                    self.answered = True
                    self.reply(200, b'answered')
            elif parts[1] == 'says-close':
                self.reply(200, b'answered', [('Connection', 'close')])
                self.close_connection = True
            elif parts[1] == 'closes-after-answer':
                # Answers, then closes the connection without saying so first.
                self.reply(200, b'answered')
                self.close_connection = True
            elif parts[1] == 'reset-after-head':
                # A 200 head and a part of the body, then a reset.
                self.send_response(200)
                self.send_header('Content-Length', '100')
                self.end_headers()
                self.wfile.write(b'x' * 10)
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
                self.connection.close()
                self.close_connection = True
            elif parts[1] == 'cut-head':
                # Sends the bytes the next part spells, %-escaped, as the
                # start of an answer, then closes the connection, or resets
                # it when the part after says "resetting".
                self.wfile.write(urllib.parse.unquote_to_bytes(parts[2]))
                if parts[3] == 'resetting':
                    self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
                    self.connection.close()
                self.close_connection = True
            elif parts[1] == 'dies':
                # Killed with the request read: no new connection is taken,
                # and this one is reset or closed as the next part says.
                self.server.socket.close()
                if parts[2] == 'resetting':
                    self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
                os._exit(0)
            elif parts[1] == 'reset':
                # Reads the whole request, then resets the connection.
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
                self.connection.close()
                self.close_connection = True
            elif parts[1] == 'close':
                # Reads the whole request, then hangs up without a word, as a
                # proxy that timed out or a dropped mobile link does.
                self.close_connection = True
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

    // Holds the script, the port file, both logs and server.err.
    testsupport::TemporaryFolder m_folder;
    testsupport::PeerProcess m_process;
    // Stays 0 until the port file was read; running() and url() depend on it.
    int m_port = 0;
};

}  // namespace enginetest
