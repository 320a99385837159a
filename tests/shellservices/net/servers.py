#!/usr/bin/env python3
"""Local servers for the file-transfer and web-check tests.

servers.py start DIR   starts, on 127.0.0.1 and free ports, an OpenSSH
                       server (own host key, key login of the current user,
                       SFTP rooted in DIR/sftp), an FTP server with TLS and
                       one without (pyftpdlib, user "tester"), an HTTP
                       server serving DIR/http, an HTTPS server serving
                       DIR/https (its own certificate for 127.0.0.1), a port
                       that accepts and never answers and a port that
                       refuses; writes DIR/servers.ini and returns once all
                       listen.
servers.py stop DIR    stops them and removes DIR.

A server whose program is missing is left out of servers.ini; the tests
that need it then skip. Nothing here needs root, except that a root-run
sshd wants its privilege-separation folder, made when missing.
"""

import configparser
import os
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import time

FTP_USER = "tester"
FTP_PASSWORD = "ftp-secret-4711"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_listening(port, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return True
        except OSError:
            time.sleep(0.1)
    return False


def spawn(folder, name, args, log):
    out = open(os.path.join(folder, log), "ab")
    proc = subprocess.Popen(args, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                            start_new_session=True)
    with open(os.path.join(folder, "pids"), "a") as pids:
        pids.write(f"{proc.pid}\n")
    return proc


def start_sshd(folder, ini):
    sshd = shutil.which("sshd") or "/usr/sbin/sshd"
    if not os.path.exists(sshd) or not shutil.which("ssh-keygen"):
        return
    ssh = os.path.join(folder, "ssh")
    root = os.path.join(folder, "sftp")
    os.makedirs(ssh)
    os.makedirs(root)
    host_key = os.path.join(ssh, "host_ed25519")
    client_key = os.path.join(ssh, "client_ed25519")
    subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", host_key], check=True)
    subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", client_key],
                   check=True)
    shutil.copy(client_key + ".pub", os.path.join(ssh, "authorized_keys"))
    fingerprint = subprocess.run(["ssh-keygen", "-l", "-E", "sha256", "-f", host_key + ".pub"], check=True,
                                 capture_output=True, text=True).stdout.split()[1]
    if os.geteuid() == 0 and not os.path.isdir("/run/sshd"):
        os.makedirs("/run/sshd", 0o755)
    port = free_port()
    config = os.path.join(ssh, "sshd_config")
    with open(config, "w") as f:
        f.write(f"""ListenAddress 127.0.0.1
Port {port}
HostKey {host_key}
PidFile {os.path.join(ssh, "sshd.pid")}
AuthorizedKeysFile {os.path.join(ssh, "authorized_keys")}
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PubkeyAuthentication yes
PermitRootLogin prohibit-password
LogLevel VERBOSE
Subsystem sftp internal-sftp -d {root}
""")
    spawn(folder, "sshd", [sshd, "-D", "-e", "-f", config], "sshd.log")
    if not wait_listening(port):
        return
    ini["sftp"] = {"port": str(port), "user": pwd.getpwuid(os.geteuid()).pw_name,
                   "fingerprint": fingerprint, "private_key": client_key,
                   "public_key": client_key + ".pub", "root": root,
                   "log": os.path.join(folder, "sshd.log")}


FTP_SERVER = r"""
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
# pyftpdlib before 1.5.8 closes a TLS data connection still in its
# handshake (pyftpdlib pull request 612); keep it readable then.
_readable = TLS_DTPHandler.readable
TLS_DTPHandler.readable = lambda self: getattr(self, "_ssl_accepting", False) or _readable(self)
from pyftpdlib.servers import FTPServer
port, root, log, tls, cert = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4] == "1", sys.argv[5]
logging.basicConfig(filename=log, level=logging.DEBUG)
auth = DummyAuthorizer()
auth.add_user(sys.argv[6], sys.argv[7], root, perm="elradfmwMT")
handler = TLS_FTPHandler if tls else FTPHandler
if tls:
    handler.certfile = cert
    handler.tls_control_required = True
    handler.tls_data_required = True
    # Under TLS 1.3 the server's session tickets stay unread on an upload's
    # data connection, so the client's close resets it and the kernel drops
    # the data the server has not read yet: stay on TLS 1.2.
    from OpenSSL import SSL
    handler.get_ssl_context().set_max_proto_version(SSL.TLS1_2_VERSION)
handler.authorizer = auth
handler.passive_ports = None
FTPServer(("127.0.0.1", port), handler).serve_forever()
"""


def start_ftp(folder, ini):
    try:
        import pyftpdlib  # noqa: F401
    except ImportError:
        return
    if not shutil.which("openssl"):
        return
    tls = os.path.join(folder, "tls")
    os.makedirs(tls)
    cert = os.path.join(tls, "cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost",
                    "-days", "2", "-keyout", cert, "-out", cert], check=True, capture_output=True)
    spki = subprocess.run(["openssl", "x509", "-in", cert, "-pubkey", "-noout"], check=True,
                          capture_output=True).stdout
    der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=spki, check=True,
                         capture_output=True).stdout
    digest = subprocess.run(["openssl", "dgst", "-sha256", "-binary"], input=der, check=True,
                            capture_output=True).stdout
    import base64
    pin = "sha256//" + base64.b64encode(digest).decode()
    script = os.path.join(folder, "ftp_server.py")
    with open(script, "w") as f:
        f.write(FTP_SERVER)
    for name, use_tls in (("ftps", "1"), ("ftp", "0")):
        root = os.path.join(folder, name + "_root")
        os.makedirs(root)
        port = free_port()
        log = os.path.join(folder, name + ".log")
        spawn(folder, name, [sys.executable, script, str(port), root, log, use_tls, cert, FTP_USER, FTP_PASSWORD],
              name + ".out")
        if wait_listening(port):
            ini[name] = {"port": str(port), "user": FTP_USER, "password": FTP_PASSWORD, "root": root, "log": log,
                         "pin": pin}


HTTP_SERVER = r"""
import http.server, os, ssl, sys, time, urllib.parse
port, root, log = int(sys.argv[1]), sys.argv[2], sys.argv[3]
cert = sys.argv[4] if len(sys.argv) > 4 else None
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *a, **k):
        super().__init__(*a, directory=root, **k)
    def log_message(self, fmt, *args):
        with open(log, "a") as f:
            f.write(self.requestline + "\n")
    def status(self):
        # /redirect?<address>: a 302 to the address.
        if self.path.startswith("/redirect?"):
            self.send_response(302)
            self.send_header("Location", urllib.parse.unquote(self.path.split("?", 1)[1]))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return True
        if self.path.startswith("/status/"):
            code = int(self.path.split("/")[2])
            self.send_response(code)
            if code in (301, 302):
                self.send_header("Location", "/moved-elsewhere")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return True
        return False
    def do_HEAD(self):
        if not self.status():
            super().do_HEAD()
    def do_GET(self):
        if not self.status():
            super().do_GET()
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
if cert:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert)
    server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()
"""


def start_http(folder, ini):
    root = os.path.join(folder, "http")
    os.makedirs(root)
    script = os.path.join(folder, "http_server.py")
    with open(script, "w") as f:
        f.write(HTTP_SERVER)
    port = free_port()
    log = os.path.join(folder, "http.log")
    open(log, "w").close()
    spawn(folder, "http", [sys.executable, script, str(port), root, log], "http.out")
    if wait_listening(port):
        ini["http"] = {"port": str(port), "root": root, "log": log}


def start_https(folder, ini):
    if not shutil.which("openssl"):
        return
    root = os.path.join(folder, "https")
    os.makedirs(root)
    tls = os.path.join(folder, "https_tls")
    os.makedirs(tls)
    cert = os.path.join(tls, "cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1", "-days", "2", "-keyout", cert, "-out", cert],
                   check=True, capture_output=True)
    script = os.path.join(folder, "http_server.py")
    if not os.path.exists(script):
        with open(script, "w") as f:
            f.write(HTTP_SERVER)
    port = free_port()
    log = os.path.join(folder, "https.log")
    open(log, "w").close()
    spawn(folder, "https", [sys.executable, script, str(port), root, log, cert], "https.out")
    if wait_listening(port):
        ini["https"] = {"port": str(port), "root": root, "log": log, "ca": cert}


SILENT_SERVER = r"""
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", int(sys.argv[1])))
s.listen(50)
while True:
    time.sleep(3600)
"""


def start_silent(folder, ini):
    script = os.path.join(folder, "silent_server.py")
    with open(script, "w") as f:
        f.write(SILENT_SERVER)
    port = free_port()
    spawn(folder, "silent", [sys.executable, script, str(port)], "silent.out")
    if wait_listening(port):
        ini["silent"] = {"port": str(port)}
    ini["refused"] = {"port": str(free_port())}


def start(folder):
    stop(folder)
    os.makedirs(folder)
    ini = configparser.ConfigParser()
    start_sshd(folder, ini)
    start_ftp(folder, ini)
    start_http(folder, ini)
    start_https(folder, ini)
    start_silent(folder, ini)
    with open(os.path.join(folder, "servers.ini"), "w") as f:
        ini.write(f)


def stop(folder):
    pids = os.path.join(folder, "pids")
    if os.path.exists(pids):
        for line in open(pids):
            try:
                os.killpg(int(line), signal.SIGTERM)
            except (OSError, ValueError):
                pass
    shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    {"start": start, "stop": stop}[sys.argv[1]](os.path.abspath(sys.argv[2]))
