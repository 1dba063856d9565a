# A throw-away PostgreSQL server for the tests, sourced by test.sh.
# shellcheck shell=bash
#
# start_test_server makes a cluster in a new temporary folder, listening on a
# Unix socket in that folder and on 127.0.0.1 at a free port, and exports:
#   NUBREL_TEST_SERVIDOR  URL of an empty database owned by the ordinary role
#                         "equipe", over the socket (trusted, no password)
#   NUBREL_TEST_TCP       the same database over 127.0.0.1 (password required)
#   NUBREL_TEST_SENHA     the password of "equipe"
# The role may create databases, so that each test program works in its own.
# stop_test_server stops the server and removes the folder; start_test_server
# arranges for it to run when the shell exits.

test_server_dir=""
test_server_bin=""
test_server_user=()

stop_test_server() {
    [ -n "$test_server_dir" ] || return 0
    "${test_server_user[@]}" "$test_server_bin/pg_ctl" -D "$test_server_dir/data" -m immediate -w stop \
        > /dev/null 2>&1 || true
    rm -rf "$test_server_dir"
    test_server_dir=""
}

# A TCP port nobody listens on, from the unprivileged range.
free_port() {
    local port
    for port in $(shuf -i 20000-60000 -n 50); do
        if ! (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

start_test_server() {
    test_server_bin=$(find /usr/lib/postgresql -maxdepth 2 -name bin -type d 2> /dev/null | sort -V | tail -n 1)
    if [ -z "$test_server_bin" ] || [ ! -x "$test_server_bin/initdb" ]; then
        echo "PostgreSQL não está instalado (initdb não encontrado)." >&2
        return 1
    fi
    test_server_dir=$(mktemp -d /tmp/nubrel-servidor.XXXXXX)
    trap stop_test_server EXIT
    # The server refuses to run as root: it then runs as an unprivileged user
    # that owns the folder.
    test_server_user=()
    if [ "$(id -u)" -eq 0 ]; then
        local user=postgres
        id -u "$user" > /dev/null 2>&1 || user=nobody
        chown "$user" "$test_server_dir"
        test_server_user=(runuser -u "$user" --)
    fi
    chmod 0755 "$test_server_dir"
    local port
    port=$(free_port) || { echo "Nenhuma porta TCP livre para o servidor de testes." >&2; return 1; }
    NUBREL_TEST_SENHA="teste-$RANDOM$RANDOM"
    local pwfile="$test_server_dir/senha"
    echo "$NUBREL_TEST_SENHA" > "$pwfile"
    [ ${#test_server_user[@]} -eq 0 ] || chown "${test_server_user[2]}" "$pwfile"
    if ! "${test_server_user[@]}" "$test_server_bin/initdb" -D "$test_server_dir/data" -U admin -E UTF8 \
        --locale=C.UTF-8 --auth-local=trust --auth-host=scram-sha-256 --pwfile="$pwfile" \
        > "$test_server_dir/initdb.log" 2>&1; then
        cat "$test_server_dir/initdb.log" >&2
        return 1
    fi
    if ! "${test_server_user[@]}" "$test_server_bin/pg_ctl" -D "$test_server_dir/data" -l "$test_server_dir/server.log" \
        -w -o "-k $test_server_dir -h 127.0.0.1 -p $port -c fsync=off -c max_connections=60" start > /dev/null; then
        cat "$test_server_dir/server.log" >&2
        return 1
    fi
    local psql=("$test_server_bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$test_server_dir" -p "$port" -U admin -d postgres)
    "${psql[@]}" -c "CREATE ROLE equipe LOGIN CREATEDB PASSWORD '$NUBREL_TEST_SENHA'" \
        -c "CREATE DATABASE nubrel OWNER equipe" > /dev/null || return 1
    export NUBREL_TEST_SENHA
    export NUBREL_TEST_SERVIDOR="postgresql://equipe@/nubrel?host=$test_server_dir&port=$port"
    export NUBREL_TEST_TCP="postgresql://equipe@127.0.0.1:$port/nubrel"
    echo "Servidor PostgreSQL de testes: $NUBREL_TEST_SERVIDOR"
}
