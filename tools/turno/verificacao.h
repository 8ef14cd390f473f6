#pragma once
// What a shift must leave behind, checked against the database and the printers' files.

#include "estacao.h"

#include <QString>

#include <vector>

class Database;

namespace turno {

// One received label: the barcode and the weight it shows.
struct EtiquetaRecebida
{
    QString codigo;
    double peso = 0;
};

// The labels in a printer's file: each ^XA … ^XZ with a Code 128 barcode and "Peso: … kg"; a
// label without a barcode is counted with the next label that has one (the same weighing's job).
std::vector<EtiquetaRecebida> lerEtiquetas(const QByteArray &zpl);

struct Invariante
{
    QString nome;
    QString esperado, encontrado;
    bool ok = false;
};

struct Turno
{
    double ordem = 1;
    double pesagemBase = 0;          // weighings of the order up to this id are older than the shift
    double logBase = 0;              // the same for the weighing log
    double loteMin = 0, loteMax = 0; // the shift's boxes
};

std::vector<Invariante> verificar(Database &db, const Turno &t, const std::vector<const Relato *> &relatos);

} // namespace turno
