#pragma once

#include "plugin/database.h"

#include <QAbstractTableModel>
#include <QSqlRecord>
#include <QVariantMap>

// A query component of a screen: statement text, named parameters, the rows it read and a
// current row. It is also a table model, so grids and lookup combos show it directly.
class Dataset : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit Dataset(const QString &objectName, const QString &sql = {}, QObject *parent = nullptr);

    // The connection it runs on; the module's alias "Data_Base" unless set.
    void setDatabase(Database *db) { m_db = db; }

    QString sql() const { return m_sql; }
    void setSql(const QString &sql);
    void setParam(const QString &name, const QVariant &value) { m_params.insert(name.toUpper(), value); }
    QVariant param(const QString &name) const { return m_params.value(name.toUpper()); }

    void open();
    void close();
    // Closes and opens again; inside a `LeituraUnica` scope that already read the same
    // statement with the same parameters, keeps those rows and only goes back to the first one.
    void reopen();

    // Reads in pages of `linhas` rows: the statement takes :LIMITE and, as `parametroChave`,
    // the key column's value of the last row read (`inicioChave` for the first page); its
    // order must follow the key, descending. `buscarMais()` appends the next page.
    void setPaginacao(int linhas, const QString &colunaChave, const QString &parametroChave,
                      const QVariant &inicioChave);
    bool podeBuscarMais() const { return m_open && m_haMais; }
    void buscarMais();

    // Rows that are only ever inserted or deleted, never changed, can be brought up to date by
    // reading only those newer than the first one. `sql` takes the dataset's parameters and
    // :CHAVE_DE, :CHAVE_ATE (the lowest and highest key held) and returns QTDE_FAIXA and
    // SOMA_FAIXA (how many rows, and the sum of `colunaId` over them, are now in that range) and
    // the dataset's own columns for each newer row, newest first (nulls when there is none).
    void setAtualizacaoInicio(const QString &sql, const QString &colunaId);
    // The newer rows go in front and as many old ones leave the end, so a page stays a page.
    // When a row in the range went or came, or too many are new, everything is read again.
    void atualizarInicio();

    // While alive, each listed dataset reads its rows at most once for one statement and one set
    // of parameters: a handler that refreshes through several routines reads the server once.
    class LeituraUnica
    {
    public:
        LeituraUnica(std::initializer_list<Dataset *> datasets);
        ~LeituraUnica();
        LeituraUnica(const LeituraUnica &) = delete;
        LeituraUnica &operator=(const LeituraUnica &) = delete;

    private:
        QList<Dataset *> m_datasets;
    };
    bool isOpen() const { return m_open; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recordCount() const { return int(m_rows.size()); }

    int recNo() const { return m_current; }
    void setRecNo(int row);
    bool locate(const QString &column, const QVariant &value);

    // Fields of the current row (Null when there is none).
    QVariant field(const QString &column) const;
    QVariant fieldAt(int row, const QString &column) const;
    double num(const QString &column) const { return field(column).toDouble(); }
    int integer(const QString &column) const { return field(column).toInt(); }
    QString text(const QString &column) const { return field(column).toString(); }
    bool isNull(const QString &column) const { return field(column).isNull(); }
    int columnIndex(const QString &column) const { return m_columns.indexOf(column); }
    QSqlRecord record(int row) const { return m_rows.value(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void afterScroll();
    void afterOpen();
    // Rows from `primeiraLinha` on were appended by `buscarMais()`.
    void afterFetch(int primeiraLinha);
    // `atualizarInicio()` put `inseridas` rows in front and took `removidas` off the end.
    void afterInicio(int inseridas, int removidas);

private:
    Database &db() const { return m_db ? *m_db : dataBase(); }
    // Runs the statement with `params`: its rows (and, on the first read, the columns).
    QList<QSqlRecord> lerLinhas(const QVariantMap &params);
    int m_pagina = 0; // 0: every row at once
    QString m_colunaChave, m_parametroChave;
    QVariant m_inicioChave;
    bool m_haMais = false;
    QString m_sqlInicio, m_colunaId;
    QVariantMap m_paramsAbertos; // the parameters of the rows held
    // Marks the rows as read for the current LeituraUnica scope.
    void marcarLido();
    // False when the range held changed: then the caller reads everything again.
    bool lerInicio(QList<QSqlRecord> &novas);
    int m_leituraUnica = 0; // depth of LeituraUnica scopes
    bool m_lidoNoEscopo = false;
    QString m_sqlLido;
    QVariantMap m_paramsLidos;
    Database *m_db = nullptr;
    QString m_sql;
    QVariantMap m_params;
    QList<QSqlRecord> m_rows;
    QSqlRecord m_columnsRecord;
    QStringList m_columns; // upper-case names, for case-free lookup
    int m_current = -1;
    bool m_open = false;
};
