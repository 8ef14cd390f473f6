-- :quantidade weighings spread over the demo's orders, as years of a plant's entries: each order
-- goes on from its own highest number, with weights of 8 to 30 kg in grams, some typed, some at
-- production locations, a few with the traceability label of a box. Written in one statement,
-- so the totals' triggers see them as one.
WITH ordens AS (
    SELECT o.id_ordem_producao,
           coalesce(o.sequencial_produto, (SELECT min(sequencial_produto) FROM vordo_ven.produto)) AS produto,
           coalesce((SELECT max(p.numero) FROM vordo_pec.pesagem_desossa p
                      WHERE p.id_ordem_producao = o.id_ordem_producao), 0) AS ultimo,
           row_number() OVER (ORDER BY o.id_ordem_producao) - 1 AS posicao,
           count(*) OVER () AS total
      FROM vordo_pcp.ordem_producao o
), locais AS (
    SELECT array_agg(id_local_producao ORDER BY id_local_producao) AS ids FROM vordo_pcp.local_producao
)
INSERT INTO vordo_pec.pesagem_desossa
       (id_ordem_producao, sequencial_produto, numero, peso, data_movimento, usuario, forma_entrada,
        nome_terminal, id_local_producao, etiqueta_rastreabilidade, tara_carretilha)
SELECT o.id_ordem_producao, o.produto, o.ultimo + (i / o.total) + 1,
       8 + ((i * 7919) % 22001) / 1000.0,
       timestamp '2020-01-01' + i * interval '17 minutes',
       'OPERADOR',
       CASE WHEN i % 10 = 0 THEN 'M' ELSE 'B' END,
       'DESOSSA0' || (i % 8 + 1),
       CASE WHEN i % 3 = 0 THEN l.ids[1 + (i % greatest(cardinality(l.ids), 1))] END,
       CASE WHEN i % 5 = 0 THEN lpad((90000000 + i)::text, 8, '0') END,
       3.300
  FROM generate_series(0, :quantidade - 1) AS i
  JOIN ordens o ON o.posicao = i % o.total
 CROSS JOIN locais l;
