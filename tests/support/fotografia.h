#pragma once

#include "testdb.h"

#include <QMap>
#include <QStringList>

#include <string>

// Every row of some tables, as text, by table: taken before and after an action and its undo,
// two pictures must be equal row for row.
using Fotografia = QMap<QString, QStringList>;

Fotografia fotografar(const QStringList &tabelas, Database &db = TestDb::instance().db());

// The rows that differ between two pictures: "- table row" only before, "+ table row" only after.
QStringList diferencas(const Fotografia &antes, const Fotografia &depois);

std::string listar(const QStringList &linhas);
