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
    void reopen()
    {
        close();
        open();
    }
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

private:
    Database &db() const { return m_db ? *m_db : dataBase(); }
    Database *m_db = nullptr;
    QString m_sql;
    QVariantMap m_params;
    QList<QSqlRecord> m_rows;
    QSqlRecord m_columnsRecord;
    QStringList m_columns; // upper-case names, for case-free lookup
    int m_current = -1;
    bool m_open = false;
};
