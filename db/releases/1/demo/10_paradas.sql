-- Stoppage categories and the reasons an operator picks when the station stops.
INSERT INTO vordo_pcp.categoria_parada (id_categoria_parada, descricao)
VALUES (1, 'MANUTENÇÃO'),
       (2, 'MATÉRIA-PRIMA'),
       (3, 'PESSOAL'),
       (4, 'QUALIDADE'),
       (5, 'LIMPEZA');

INSERT INTO vordo_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao)
VALUES ( 1, 1, 'QUEBRA DA SERRA'),
       ( 2, 1, 'AFIAÇÃO DE FACAS'),
       ( 3, 1, 'PANE NA ESTEIRA'),
       ( 4, 1, 'BALANÇA SEM COMUNICAÇÃO'),
       ( 5, 2, 'FALTA DE CARCAÇAS'),
       ( 6, 2, 'AGUARDANDO CÂMARA FRIA'),
       ( 7, 2, 'FALTA DE EMBALAGEM'),
       ( 8, 3, 'INTERVALO DE REFEIÇÃO'),
       ( 9, 3, 'TROCA DE TURNO'),
       (10, 3, 'GINÁSTICA LABORAL'),
       (11, 4, 'INSPEÇÃO SANITÁRIA'),
       (12, 4, 'TEMPERATURA FORA DO PADRÃO'),
       (13, 5, 'HIGIENIZAÇÃO DA LINHA');
