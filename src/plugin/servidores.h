#pragma once

#include <QSqlDatabase>

// Connections to a replicated database: a primary and its standbys, of which the one that
// accepts writes may change while the station runs.

// Adds what a session needs to follow the primary of a replicated database, unless the options
// already say otherwise: among several servers only the one that accepts writes
// (target_session_attrs=read-write), and a server that died without closing the connection
// noticed within the network limit (setting "tempos/rede", 10 s: TCP keepalives and a limit on
// unacknowledged data) instead of the system's minutes. A reconnection then finds the promoted
// standby by itself. Several servers are written "hostA:portA,hostB:portB/database" in
// "SERVER NAME" (applyServerName).
void seguirPrimario(QSqlDatabase &db);

// True when the connection names more than one server.
bool variosServidores(const QSqlDatabase &db);
