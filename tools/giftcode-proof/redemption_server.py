#!/usr/bin/env python3
"""A stand-in redemption service on 127.0.0.1 for checking the gift-code window by hand.

It serves HTTPS with the certificate and key it is given, answers every POST to the redemption
path with a fixed grant of diamonds, and appends each request body it read to a log file. It
listens on a free port, which it writes to the port file once it is ready, and never talks to any
address but 127.0.0.1.
"""

import argparse
import http.server
import json
import ssl

REDEMPTION_PATH = "/api/v1.0/cdk/game/submit-simple"
MAX_BODY_BYTES = 64 * 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--diamonds", type=int, default=500)
    args = parser.parse_args()

    reply = json.dumps({"activity_id": "loopback", "content_obj": [{"name": "1", "number": args.diamonds}]})

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            length = min(int(self.headers.get("Content-Length", "0")), MAX_BODY_BYTES)
            body = self.rfile.read(length).decode("utf-8", "replace")
            with open(args.log, "a", encoding="utf-8") as log:
                log.write(f"{self.path} {self.headers.get('Content-Type')} {body}\n")
            status = 200 if self.path == REDEMPTION_PATH else 404
            payload = (reply if status == 200 else "{}").encode()
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(payload)))
            self.end_headers()
            self.wfile.write(payload)

        def log_message(self, *unused):
            pass

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(args.port_file, "w") as port_file:
        port_file.write(str(server.server_address[1]))
    server.serve_forever()


if __name__ == "__main__":
    main()
