#include "plugin/dataset.h"

#include <QSqlField>

Dataset::Dataset(const QString &objectName, const QString &sql, QObject *parent)
    : QAbstractTableModel(parent), m_sql(sql)
{
    setObjectName(objectName);
}

void Dataset::setSql(const QString &sql)
{
    close();
    m_sql = sql;
}

void Dataset::open()
{
    if (m_open)
        return;
    Query q(db(), m_sql);
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    beginResetModel();
    m_rows.clear();
    m_columnsRecord = q.raw().record();
    m_columns.clear();
    for (int i = 0; i < m_columnsRecord.count(); ++i)
        m_columns << m_columnsRecord.fieldName(i).toUpper();
    while (q.next())
        m_rows.append(q.raw().record());
    m_open = true;
    m_current = m_rows.isEmpty() ? -1 : 0;
    endResetModel();
    emit afterOpen();
    emit afterScroll();
}

void Dataset::close()
{
    if (!m_open)
        return;
    beginResetModel();
    m_rows.clear();
    m_current = -1;
    m_open = false;
    endResetModel();
}

void Dataset::setRecNo(int row)
{
    if (row < 0 || row >= m_rows.size() || row == m_current)
        return;
    m_current = row;
    emit afterScroll();
}

bool Dataset::locate(const QString &column, const QVariant &value)
{
    const int col = columnIndex(column.toUpper());
    if (col < 0)
        return false;
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].value(col) == value || m_rows[row].value(col).toString() == value.toString()) {
            setRecNo(row);
            return true;
        }
    return false;
}

QVariant Dataset::field(const QString &column) const
{
    return fieldAt(m_current, column);
}

QVariant Dataset::fieldAt(int row, const QString &column) const
{
    // A closed query reads as empty, as a closed dataset's fields do.
    if (!m_open)
        return {};
    const int col = m_columns.indexOf(column.toUpper());
    if (col < 0)
        throw DbError(QStringLiteral("%1: campo %2 não encontrado").arg(objectName(), column));
    if (row < 0 || row >= m_rows.size())
        return QVariant(m_columnsRecord.field(col).metaType());
    return m_rows[row].value(col);
}

int Dataset::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int Dataset::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant Dataset::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows.value(index.row()).value(index.column());
}

QVariant Dataset::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columns.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
