"""An https server on 127.0.0.1 for the download tests.

Usage: https_server.py CERTIFICATE KEY
Prints the port it listens on, then answers every GET with a short body
until it is stopped. Nothing here reaches beyond this machine.
"""
import http.server
import ssl
import sys

BODY = b"secure body"


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", str(len(BODY)))
        self.end_headers()
        self.wfile.write(BODY)

    def log_message(self, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    # A client that refuses the certificate ends its handshake; the server
    # carries on with the next one.
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
