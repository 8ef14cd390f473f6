#pragma once

#include "plugin/database.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

// Record layouts: the generated SELECT that formats every field of a layout on top of the
// layout's own SQL, and the writing of its result rows as label lines.
//
// The layouts keep the number and date pictures of the ERP's original database (Oracle TO_CHAR
// pictures, numbers printed with NLS_NUMERIC_CHARACTERS=',.'). PostgreSQL's to_char reads the
// same digit, date and FM codes, but its G and D follow the server's locale. The generator
// therefore writes G and D as the fixed ',' and '.' codes and swaps the two characters of the
// result with TRANSLATE, which prints a decimal comma and a dot as group separator whatever the
// server's locale. Codes PostgreSQL lacks (B, X) are left as they are. Oracle reads an empty text
// as NULL; RPAD of an empty value therefore pads nothing here either (NULLIF), so an empty fixed
// field adds no blanks to its line, as on the ERP's own database.

struct CampoLayout
{
    int ordemRegistro = 0; // the record's order number: its fields share the column name X<n>
    QString tipo;          // "V" base-query column, "U" Unicode column (job only), else constant
    QString formato;       // TO_CHAR picture
    QVariant tamanho;      // width of a fixed field
    QString conteudo;      // constant text or base-query column name
    QString nome;
    int fixo = 0;               // record FIXO = 1: fixed-width fields
    int eliminaEspacoVazio = 0; // job only: 1 = TRIM instead of RPAD
};

enum class VarianteCampos { Estacao, Tarefa };

// The fields of a layout in record order, then field order (`Q_Campos` and the job's query).
QList<CampoLayout> lerCamposLayout(Database &db, double idLayoutExp, VarianteCampos variante);

struct ConsultaGerada
{
    QString listaSelect;  // "SELECT expr AS "X1", …" or empty when the layout has no field
    bool unicode = false; // a "U" field was generated (job variant)
};

// Quoting of generated SQL: constants as string literals, column names as identifiers.
QString literalSql(const QString &texto);
QString identificadorSql(const QString &nome);
// The Oracle number picture as a PostgreSQL to_char picture; `trocarSeparadores` tells that the
// result's ',' and '.' must be swapped (the picture used G or D).
QString pictureNumeroPg(const QString &picture, bool *trocarSeparadores);

// One field's expression for the base query's columns `colunas`. Empty when the column's type
// adds no expression. Throws DbError when a "V"/"U" field names a column the base query lacks.
QString expressaoCampo(const CampoLayout &campo, const QSqlRecord &colunas, VarianteCampos variante,
                       bool *unicode = nullptr);
ConsultaGerada gerarListaCampos(const QList<CampoLayout> &campos, const QSqlRecord &colunas, VarianteCampos variante);
// The generated query over the base SQL ("SELECT NULL LINHA" when there is no field).
QString consultaGerada(const ConsultaGerada &lista, const QString &sqlBase);

// Trims characters up to the blank at both ends, as the ERP's text routines do.
QString aparar(const QString &texto);

// The label lines of one result row: consecutive columns of one name form one line, their
// values concatenated (NULL as nothing) and trimmed at both ends.
QStringList linhasDaLinha(const QSqlRecord &linha);

// A value as the ERP's screens turn field values into text: numbers with '.' and no grouping,
// dates dd/mm/yyyy (with hh:mm:ss unless midnight), NULL as nothing.
QString valorComoTexto(const QVariant &valor);

// The named parameters of a statement, upper case, in order of first occurrence.
QStringList parametrosDoSql(const QString &sql);

// Template layouts: every "<<COLUMN>>" (and "<<UNICODE COLUMN>>") placeholder of the template
// filled with the row's values. Column names are taken in upper case, as the ERP's database
// reports unquoted names; a placeholder is replaced (in any letter case) only when the template
// holds it exactly as written in upper case.
QString preencherTemplate(const QString &modelo, const QSqlRecord &linha);
